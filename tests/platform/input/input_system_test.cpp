// The primary pointer: what is fed between frames is the next frame's state,
// edges and movement last one frame, drags reach every behaviour of the
// pressed object, and the screen size is settable.

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/class_builder.h"
#include "platform/core/engine.h"
#include "platform/input/input_system.h"

namespace sl::input_test {

// Writes each drag it receives, and the axis the input reads during it.
class DragProbe : public Behaviour {
  // Keeps the events in order of arrival; the two lists grow together, so the same index in both
  // belongs to the same drag.
  SL_COMPONENT(DragProbe, Behaviour)
  std::vector<PointerEvent> drags;
  std::vector<float> axis_during_drag;
  void OnDrag(const PointerEvent& event) override {
    drags.push_back(event);
    // Read inside the callback, to show that the axes already hold this frame's movement when
    // drags are sent out.
    axis_during_drag.push_back(InputSystem::Get().Axis(InputSystem::kPointerX));
  }
};
SL_DEFINE_COMPONENT(DragProbe, Behaviour) {}

// Reads the pointer in its per-frame hook, to see what game code sees.
class PointerReader : public Behaviour {
  // Notes one three-letter entry per frame: P for pressed, H for held, R for released, and a dash
  // for each that is false.
  SL_COMPONENT(PointerReader, Behaviour)
  std::vector<std::string> seen;
  void Update() override {
    const InputSystem& in = InputSystem::Get();
    seen.push_back(std::string(in.pointerPressed() ? "P" : "-") + (in.pointerHeld() ? "H" : "-") +
                   (in.pointerReleased() ? "R" : "-"));
  }
};
SL_DEFINE_COMPONENT(PointerReader, Behaviour) {}

class InputTest : public ::testing::Test {
 protected:
  void Frame() { engine.Step(1.0 / 60); }
  Engine engine;
  // Declared after the engine because its initializer uses it; members are initialized in order of
  // declaration.
  InputSystem& input = InputSystem::Of(engine);
};

TEST_F(InputTest, EdgesLastOneFrameAndHooksSeeTheFedState) {
  auto* reader = engine.CreateEntity("reader").AddComponent<PointerReader>();
  Frame();
  input.PointerDown({100, 200});
  EXPECT_FALSE(input.pointerHeld()) << "fed input waits for the next frame";
  Frame();
  // A second frame with nothing fed: the press edge is gone while the hold remains, which gives
  // "-H-".
  Frame();
  input.PointerUp({100, 200});
  Frame();
  Frame();
  // A press and a release fed between the same two frames: both edges, not held.
  input.PointerDown({5, 5});
  // The release must not cancel the press, or a tap shorter than a frame would go unseen by code
  // that reads the pointer once per frame.
  input.PointerUp({5, 5});
  Frame();
  EXPECT_EQ(reader->seen, (std::vector<std::string>{"---", "PH-", "-H-", "--R", "---", "P-R"}));
}

TEST_F(InputTest, MovementCountsMovesNotPressesAndScalesIntoTheAxes) {
  EXPECT_EQ(input.pointerPosition(), glm::vec2(960, 540)) << "the screen's centre at first";
  input.PointerDown({100, 100});
  Frame();
  // The pointer jumped from (960, 540) to (100, 100), yet that jump is not counted as movement.
  EXPECT_EQ(input.pointerDelta(), glm::vec2(0, 0)) << "a touch begins where it lands";
  // Both moves fall in one frame and add up: (20, -5) on top of (10, -5) gives (30, -10). The axes
  // read 3 and -1, a scale of 0.1 before it is set below.
  input.PointerMove({110, 95});
  input.PointerMove({130, 90});
  Frame();
  EXPECT_EQ(input.pointerPosition(), glm::vec2(130, 90));
  EXPECT_EQ(input.pointerDelta(), glm::vec2(30, -10));
  EXPECT_FLOAT_EQ(input.Axis("Mouse X"), 3.0f);
  EXPECT_FLOAT_EQ(input.Axis("Mouse Y"), -1.0f);
  Frame();
  EXPECT_EQ(input.pointerDelta(), glm::vec2(0, 0)) << "movement lasts one frame";
  EXPECT_FLOAT_EQ(input.Axis("Mouse X"), 0.0f);
  input.SetAxisScale(0.5f);
  // The release lies 10 to the right of the last position, and 10 * 0.5 = 5.
  input.PointerUp({140, 90});
  Frame();
  EXPECT_FLOAT_EQ(input.Axis("Mouse X"), 5.0f) << "the release's own movement counts";
  EXPECT_THROW(input.Axis("Horizontal"), std::invalid_argument);
}

TEST_F(InputTest, DragsReachEveryBehaviourOfThePressedObjectWhileHeld) {
  Entity& model = engine.CreateEntity("model");
  auto* first = model.AddComponent<DragProbe>();
  auto* disabled = model.AddComponent<DragProbe>();
  disabled->SetEnabled(false);
  // Sits on an object that is not pressed, to show that drags go to the pressed object and not to
  // every behaviour in the engine.
  auto* elsewhere = engine.CreateEntity("other").AddComponent<DragProbe>();

  input.PointerDown({10, 10}, &model);
  Frame();
  input.PointerMove({30, 10});
  Frame();
  ASSERT_EQ(first->drags.size(), 2u) << "the press frame and the move frame";
  EXPECT_EQ(first->drags[0].delta, glm::vec2(0, 0));
  EXPECT_EQ(first->drags[1].delta, glm::vec2(20, 0));
  EXPECT_EQ(first->drags[1].position, glm::vec2(30, 10));
  EXPECT_EQ(first->drags[1].pressPosition, glm::vec2(10, 10));
  EXPECT_EQ(first->drags[1].pressed, &model);
  EXPECT_FLOAT_EQ(first->axis_during_drag[1], 2.0f) << "the axis of the same frame";
  EXPECT_EQ(disabled->drags.size(), 2u) << "enabled or not, as messages";
  EXPECT_TRUE(elsewhere->drags.empty());

  // The pointer is still held on the model, so only its being inactive keeps the move from it.
  model.SetActive(false);
  input.PointerMove({40, 10});
  Frame();
  EXPECT_EQ(first->drags.size(), 2u) << "an inactive object hears nothing";
  // Active again before the release, so the missing drags below come from the release and not from
  // an inactive object.
  model.SetActive(true);
  input.PointerUp({40, 10});
  Frame();
  input.PointerMove({50, 10});
  Frame();
  EXPECT_EQ(first->drags.size(), 2u) << "no drag on the release frame or after it";
  EXPECT_EQ(input.pressedObject(), nullptr);
}

TEST_F(InputTest, APickerFindsThePressedObjectWhenThePressNamesNone) {
  Entity& model = engine.CreateEntity("model");
  auto* probe = model.AddComponent<DragProbe>();
  std::vector<glm::vec2> asked;
  // Answers by position alone: left of x = 100 is the model, anything else is nothing.
  input.SetPicker([&](glm::vec2 at) {
    asked.push_back(at);
    return at.x < 100 ? &model : nullptr;
  });
  input.PointerDown({500, 10});
  Frame();
  EXPECT_EQ(input.pressedObject(), nullptr);
  input.PointerUp({500, 10});
  // Fed in the same frame as the release before it. The list of questions shows one per press, at
  // the place pressed, and none for the release.
  input.PointerDown({50, 10});
  Frame();
  EXPECT_EQ(input.pressedObject(), &model);
  EXPECT_EQ(asked, (std::vector<glm::vec2>{{500, 10}, {50, 10}}));
  EXPECT_EQ(probe->drags.size(), 1u);
}

TEST_F(InputTest, TheEdgeListenerHearsEachPressAndReleaseAsItIsTakenIn) {
  Entity& model = engine.CreateEntity("model");
  input.SetPicker([&](glm::vec2 at) { return at.x < 100 ? &model : nullptr; });
  std::vector<std::string> heard;
  // The text holds everything an edge carries plus the engine's frame number, so one comparison
  // checks order, object, positions, movement and timing.
  input.SetEdgeListener([&](InputSystem::Edge edge, const PointerEvent& e) {
    heard.push_back(std::string(edge == InputSystem::Edge::kPressed ? "press " : "release ") +
                    (e.pressed ? e.pressed->name() : "nothing") + " at " +
                    Value(e.position).ToText() + " from " + Value(e.pressPosition).ToText() +
                    " moved " + Value(e.delta).ToText() + " frame " +
                    std::to_string(engine.frame()));
  });
  input.PointerUp({1, 1});
  Frame();
  EXPECT_TRUE(heard.empty()) << "a release without a press is no edge";
  input.PointerDown({50, 10});
  // Already held, so this makes no second edge, and the press is still reported at (50, 10) with
  // no movement.
  input.PointerDown({60, 10});
  input.PointerMove({70, 20});
  EXPECT_TRUE(heard.empty()) << "told when taken in, not when fed";
  Frame();
  input.PointerUp({80, 20});
  // The release before it moved 10, from 70 to 80. This press reports the same 10, since landing
  // at 500 adds nothing to the frame's movement.
  input.PointerDown({500, 10});
  Frame();
  input.PointerUp({500, 10});
  Frame();
  EXPECT_EQ(heard, (std::vector<std::string>{
                       "press model at 50 10 from 50 10 moved 0 0 frame 2",
                       "release model at 80 20 from 50 10 moved 10 0 frame 3",
                       "press nothing at 500 10 from 500 10 moved 10 0 frame 3",
                       "release nothing at 500 10 from 500 10 moved 0 0 frame 4",
                   }))
      << "a press while held only moves; a release names the press's object";
}

TEST_F(InputTest, ADestroyedPressedObjectEndsTheDragQuietly) {
  Entity& model = engine.CreateEntity("model");
  model.AddComponent<DragProbe>();
  input.PointerDown({10, 10}, &model);
  Frame();
  engine.Destroy(model);
  Frame();
  // The hold outlives its object: moves are still taken in and the pointer stays held, but there
  // is no longer an object to send drags to.
  input.PointerMove({20, 10});
  Frame();
  EXPECT_EQ(input.pressedObject(), nullptr);
  EXPECT_TRUE(input.pointerHeld());
}

TEST_F(InputTest, ScreenSizeIsSettableAndChecked) {
  EXPECT_EQ(input.screenWidth(), 1920);
  EXPECT_EQ(input.screenHeight(), 1080);
  input.SetScreenSize(800, 480);
  EXPECT_EQ(input.screenWidth(), 800);
  EXPECT_EQ(input.screenHeight(), 480);
  // The pointer, not moved so far, sits at the new screen's centre: 800 / 2 and 480 / 2.
  EXPECT_EQ(input.pointerPosition(), glm::vec2(400, 240));
  EXPECT_THROW(input.SetScreenSize(0, 480), std::invalid_argument);
  EXPECT_THROW(input.SetScreenSize(800, -1), std::invalid_argument);
  EXPECT_EQ(input.screenWidth(), 800) << "a refused size changes nothing";
}

TEST(InputPerEngineTest, EachEngineHasItsOwnInput) {
  Engine outer;
  InputSystem::Of(outer).SetScreenSize(640, 480);
  {
    // Get() answers for the newest living engine. The inner one starts with the default width of
    // 1920, and when its scope ends Get() goes back to the outer one, whose 640 is untouched.
    Engine inner;
    EXPECT_EQ(&InputSystem::Get(), &InputSystem::Of(inner));
    EXPECT_EQ(InputSystem::Get().screenWidth(), 1920);
  }
  EXPECT_EQ(InputSystem::Get().screenWidth(), 640);
}

}  // namespace sl::input_test
