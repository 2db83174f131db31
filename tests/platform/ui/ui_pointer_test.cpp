// The UI's pointer: a press fed at a screen position lands on the topmost
// control or drag area under it, in drawing order; presses and releases reach
// the control, a release off the control lets go without a click, and drags
// reach the area that was pressed.

#include "platform/ui/ui_pointer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "ui_probe.h"

namespace sl::ui_test {
namespace {

using Calls = std::vector<std::string>;

// Takes drags, as a touch-look area does.
class DragArea : public Behaviour {
  SL_COMPONENT(DragArea, Behaviour)
  std::vector<glm::vec2> deltas;
  void OnDrag(const PointerEvent& event) override { deltas.push_back(event.delta); }
};
SL_DEFINE_COMPONENT(DragArea, Behaviour) {}

class UiPointerTest : public ::testing::Test {
 protected:
  // Look                 DragArea, no rect: the whole screen
  // Under                Button at (0, 900)-(200, 1000)
  // Canvas
  //   Play               Button at (100, 100)-(300, 200), bound to the probe
  //   Cover              Button at (250, 150)-(400, 250), over Play's corner
  //   Locked             Button, not interactable, at (500, 100)-(600, 200)
  //   Off                Button, disabled, at (700, 100)-(800, 200)
  //   Hidden             Button, inactive, at (900, 100)-(1000, 200)
  //   Label              Text at (1100, 100)-(1200, 200)
  //   Panel              (1300, 100)-(1500, 300)
  //     Child            Button, no rect: the panel's
  // Dialog (kept)        Button at (0, 900)-(200, 1000), over Under
  UiPointerTest() {
    probe = engine.CreateEntity("Probe").AddComponent<UiProbe>();
    look = engine.CreateEntity("Look").AddComponent<DragArea>();
    Placed(engine.CreateEntity("Under"), {0, 900}, {200, 1000}).AddComponent<Button>();
    Entity& canvas = engine.CreateEntity("Canvas");
    auto* play =
        Placed(engine.CreateEntity("Play", &canvas), {100, 100}, {300, 200}).AddComponent<Button>();
    play->onPointerDown.Add(probe->entity(), UiProbe::StaticClass(), "Hit");
    play->onClick.Add(probe->entity(), UiProbe::StaticClass(), "Note", Value("play"));
    play->onPointerUp.Add(probe->entity(), UiProbe::StaticClass(), "SetCount", Value(1));
    Placed(engine.CreateEntity("Cover", &canvas), {250, 150}, {400, 250})
        .AddComponent<Button>()
        ->onClick.Add(probe->entity(), UiProbe::StaticClass(), "Note", Value("cover"));
    auto* locked = Placed(engine.CreateEntity("Locked", &canvas), {500, 100}, {600, 200})
                       .AddComponent<Button>();
    locked->interactable = false;
    locked->onPointerDown.Add(probe->entity(), UiProbe::StaticClass(), "Hit");
    Placed(engine.CreateEntity("Off", &canvas), {700, 100}, {800, 200})
        .AddComponent<Button>()
        ->SetEnabled(false);
    Entity& hidden = Placed(engine.CreateEntity("Hidden", &canvas), {900, 100}, {1000, 200});
    hidden.AddComponent<Button>();
    hidden.SetActive(false);
    Placed(engine.CreateEntity("Label", &canvas), {1100, 100}, {1200, 200}).AddComponent<Text>();
    Entity& panel = Placed(engine.CreateEntity("Panel", &canvas), {1300, 100}, {1500, 300});
    engine.CreateEntity("Child", &panel).AddComponent<Button>();
    Entity& dialog = Placed(engine.CreateEntity("Dialog"), {0, 900}, {200, 1000});
    dialog.AddComponent<Button>();
    engine.KeepAcrossLoads(dialog);
    engine.Step(kFrame);
  }
  // A fixed rectangle in pixels on the default screen (a unit is a pixel).
  static Entity& Placed(Entity& e, glm::vec2 min, glm::vec2 max) {
    auto* r = e.AddComponent<UiRect>();
    r->anchorMin = r->anchorMax = {0, 0};
    r->offsetMin = min;
    r->offsetMax = max;
    return e;
  }
  std::string PickedAt(glm::vec2 at) {
    Entity* e = pointer.Pick(at);
    return e ? e->Path() : "nothing";
  }
  static constexpr double kFrame = 1.0 / 60;
  Engine engine;
  UiPointer& pointer = UiPointer::Of(engine);
  InputSystem& input = InputSystem::Of(engine);
  UiProbe* probe = nullptr;
  DragArea* look = nullptr;
};

TEST_F(UiPointerTest, ThePointerLandsOnTheTopmostTargetUnderIt) {
  struct Case {
    glm::vec2 at;
    const char* picked;
    const char* why;
  };
  const Case cases[] = {
      {{150, 120}, "Canvas/Play", "inside its rectangle"},
      {{280, 180}, "Canvas/Cover", "a later sibling is over an earlier one"},
      {{260, 120}, "Canvas/Play", "below the cover's rectangle"},
      {{550, 150}, "Canvas/Locked", "a control that is not interactable still takes the finger"},
      {{750, 150}, "Look", "a disabled control does not"},
      {{950, 150}, "Look", "nor an inactive one"},
      {{1150, 150}, "Look", "nor a label"},
      {{1400, 200}, "Canvas/Panel/Child", "an object without a rect covers its parent's"},
      {{50, 950}, "Dialog", "the kept objects are over the open scene"},
      {{1919, 1079}, "Look", "a root without a rect covers the screen"},
      {{1920, 500}, "nothing", "off the screen"},
  };
  for (const Case& c : cases) EXPECT_EQ(PickedAt(c.at), c.picked) << c.why;
}

TEST_F(UiPointerTest, PressAndReleaseReachTheControlUnderThePointer) {
  input.PointerDown({150, 120});
  input.PointerUp({150, 120});
  engine.Step(kFrame);
  EXPECT_EQ(probe->calls, (Calls{"Hit", "SetCount 1", "Note play"}))
      << "a tap taken in one frame: press, release, click";

  probe->calls.clear();
  input.PointerDown({150, 120});
  engine.Step(kFrame);
  EXPECT_EQ(pointer.pressedControl(), engine.FindPath("Canvas/Play")->GetComponent<Control>());
  input.PointerMove({290, 190});
  input.PointerUp({290, 190});
  engine.Step(kFrame);
  EXPECT_EQ(probe->calls, (Calls{"Hit", "SetCount 1"}))
      << "lifted over the cover: the press ends, and neither button clicks";
  EXPECT_EQ(pointer.pressedControl(), nullptr);

  probe->calls.clear();
  input.PointerDown({550, 150});
  input.PointerUp({550, 150});
  engine.Step(kFrame);
  EXPECT_TRUE(probe->calls.empty()) << "a control that is not interactable ignores the finger";
  EXPECT_TRUE(look->deltas.empty()) << "and keeps it from the area below";
}

TEST_F(UiPointerTest, DragsReachTheAreaPressedAndNotTheControls) {
  input.PointerDown({1000, 600});
  engine.Step(kFrame);
  input.PointerMove({1030, 590});
  engine.Step(kFrame);
  input.PointerMove({150, 120});
  engine.Step(kFrame);
  input.PointerUp({150, 120});
  engine.Step(kFrame);
  EXPECT_EQ(look->deltas, (std::vector<glm::vec2>{{0, 0}, {30, -10}, {-880, -470}}));
  EXPECT_TRUE(probe->calls.empty()) << "a finger that slides onto a button does not press it";
}

TEST_F(UiPointerTest, APressThatHidesItsControlEndsWithoutARelease) {
  Button& play = *engine.FindPath("Canvas/Play")->GetComponent<Button>();
  play.AddPointerDownListener([&](const PointerEvent&) { play.entity().SetActive(false); });
  input.PointerDown({150, 120});
  engine.Step(kFrame);
  input.PointerUp({150, 120});
  engine.Step(kFrame);
  EXPECT_EQ(probe->calls, (Calls{"Hit"}));
}

}  // namespace
}  // namespace sl::ui_test
