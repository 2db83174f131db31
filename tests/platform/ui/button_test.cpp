// Buttons: a click runs the bound operations in order, then the code
// listeners, and nothing at all when the button cannot be used; presses and
// releases fire their own events, and a release after a press clicks.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "ui_probe.h"

namespace sl::ui_test {
namespace {

using Calls = std::vector<std::string>;

// Each test gets a button with three bound operations and one code listener, all of which write to
// the same probe, so the order of probe->calls is the order in which things ran. The probe sits on
// an entity outside the canvas, so hiding the button or its parent does not touch the object that
// records. A full click leaves four entries, and a test that adds press or release bindings sees
// theirs mixed in at the point they fired.
class ButtonTest : public ::testing::Test {
 protected:
  ButtonTest() {
    Entity& target = engine.CreateEntity("target");
    probe = target.AddComponent<UiProbe>();
    Entity& canvas = engine.CreateEntity("Canvas");
    // The button hangs under the canvas so that a test can hide its parent and leave the button's
    // own entity active.
    holder = &engine.CreateEntity("Play", &canvas);
    button = holder->AddComponent<Button>();
    button->onClick.Add(target, UiProbe::StaticClass(), "Note", Value("first"));
    button->onClick.Add(target, UiProbe::StaticClass(), "Hit");
    button->onClick.Add(target, UiProbe::StaticClass(), "SetCount", Value(3));
    button->AddClickListener([this] { probe->calls.push_back("listener"); });
  }
  // The engine owns the entities; the pointers below are borrowed from it and must not be used
  // after an entity is destroyed.
  Engine engine;
  UiProbe* probe = nullptr;
  Entity* holder = nullptr;
  Button* button = nullptr;
};

TEST_F(ButtonTest, AClickRunsTheBoundOperationsInOrderThenTheListeners) {
  EXPECT_TRUE(button->Click());
  EXPECT_EQ(probe->calls, (Calls{"Note first", "Hit", "SetCount 3", "listener"}));
  // A second click appends the same four entries again, 4 + 4 = 8, so a click uses up neither the
  // bindings nor the listener.
  EXPECT_TRUE(button->Click());
  EXPECT_EQ(probe->calls.size(), 8u);
}

TEST_F(ButtonTest, AClickDoesNothingWhenTheButtonCannotBeUsed) {
  struct Case {
    const char* why;
    // Plain function pointers, so the lambdas capture nothing and get the entity and button as
    // arguments.
    void (*spoil)(Entity& holder, Button& button);
    void (*mend)(Entity& holder, Button& button);
  };
  const Case cases[] = {
      {"not interactable", [](Entity&, Button& b) { b.interactable = false; },
       [](Entity&, Button& b) { b.interactable = true; }},
      {"disabled", [](Entity&, Button& b) { b.SetEnabled(false); },
       [](Entity&, Button& b) { b.SetEnabled(true); }},
      {"object hidden", [](Entity& h, Button&) { h.SetActive(false); },
       [](Entity& h, Button&) { h.SetActive(true); }},
      {"parent hidden", [](Entity& h, Button&) { h.parent()->SetActive(false); },
       [](Entity& h, Button&) { h.parent()->SetActive(true); }},
  };
  // All cases share one button, so each is mended before the next. Otherwise a later refusal could
  // come from an earlier case.
  for (const Case& c : cases) {
    c.spoil(*holder, *button);
    EXPECT_FALSE(button->Click()) << c.why;
    EXPECT_FALSE(button->PointerDown()) << c.why;
    // The calls are not cleared between cases, so this also fails if mending the previous case ran
    // something.
    EXPECT_TRUE(probe->calls.empty()) << c.why;
    c.mend(*holder, *button);
    EXPECT_TRUE(button->IsInteractable()) << c.why;
  }
}

TEST_F(ButtonTest, PressAndReleaseFireTheirEventsAndAReleaseAfterAPressClicks) {
  Entity& target = probe->entity();
  button->onPointerDown.Add(target, UiProbe::StaticClass(), "SetFlag", Value(true));
  button->onPointerUp.Add(target, UiProbe::StaticClass(), "SetFlag", Value(false));
  // Both listeners append here, so the vector shows the order of the events as well as the
  // position each one carried.
  std::vector<glm::vec2> seen;
  button->AddPointerDownListener([&](const PointerEvent& e) { seen.push_back(e.position); });
  button->AddPointerUpListener([&](const PointerEvent& e) { seen.push_back(e.position); });

  PointerEvent at;
  at.position = {12, 34};
  EXPECT_TRUE(button->PointerDown(at));
  EXPECT_TRUE(button->pressed());
  EXPECT_EQ(probe->calls, (Calls{"SetFlag true"}));
  at.position = {13, 35};
  EXPECT_TRUE(button->PointerUp(at));
  EXPECT_FALSE(button->pressed());
  // The release runs its own binding first and the click follows: one entry from the press, one
  // from the release, then the four of a click.
  EXPECT_EQ(probe->calls, (Calls{"SetFlag true", "SetFlag false", "Note first", "Hit", "SetCount 3",
                                 "listener"}));
  EXPECT_EQ(seen, (std::vector<glm::vec2>{{12, 34}, {13, 35}}));

  // A release without a press on the button is only a release.
  probe->calls.clear();
  // The earlier release already used up the press, so this one fires onPointerUp and adds no click
  // entries.
  button->PointerUp();
  EXPECT_EQ(probe->calls, (Calls{"SetFlag false"}));
}

TEST_F(ButtonTest, AHoldEndsEvenIfTheButtonTurnedNonInteractableButDoesNotClick) {
  Entity& target = probe->entity();
  button->onPointerUp.Add(target, UiProbe::StaticClass(), "SetFlag", Value(false));
  button->PointerDown();
  button->interactable = false;
  // True here means that the release was taken, not that a click ran: onPointerUp still fires, so
  // whatever the press started can end, but the four click entries are missing.
  EXPECT_TRUE(button->PointerUp());
  EXPECT_EQ(probe->calls, (Calls{"SetFlag false"}));
}

TEST_F(ButtonTest, HidingTheButtonForgetsThePressWithoutARelease) {
  Entity& target = probe->entity();
  button->onPointerUp.Add(target, UiProbe::StaticClass(), "SetFlag", Value(false));
  button->PointerDown();
  // Hiding drops the pressed state at once and does not fire onPointerUp, so code that waits for
  // the release is not told that the hold ended.
  holder->SetActive(false);
  EXPECT_FALSE(button->pressed());
  EXPECT_FALSE(button->PointerUp()) << "a hidden button hears nothing";
  holder->SetActive(true);
  // The one recorded entry comes from this call. Had hiding the button or the release while hidden
  // fired the event, there would be more than one.
  button->PointerUp();
  EXPECT_EQ(probe->calls, (Calls{"SetFlag false"})) << "and the press is not remembered";
}

TEST_F(ButtonTest, ListenersMayBeRemovedAndCopiesKeepOnlyTheBindings) {
  // The target lies outside the copied entity, and the copy's bindings still reach it, which is
  // why the copy's click shows up in the same probe. The listener is not carried over, so
  // "listener" is missing.
  Entity& copy = engine.Instantiate(*holder);
  auto* copied = copy.GetComponent<Button>();
  ASSERT_NE(copied, nullptr);
  copied->Click();
  EXPECT_EQ(probe->calls, (Calls{"Note first", "Hit", "SetCount 3"}));
  probe->calls.clear();
  button->RemoveAllListeners();
  // Removing the listeners leaves the bound operations in place, so the original now gives the
  // same three entries as the copy.
  button->Click();
  EXPECT_EQ(probe->calls, (Calls{"Note first", "Hit", "SetCount 3"}));
}

TEST_F(ButtonTest, ClickIsARegisteredOperationSoBindingsAndScriptsReachIt) {
  const OperationInfo* click = Button::StaticClass().FindOperation("Click");
  ASSERT_NE(click, nullptr);
  // Invoked by its registered name with no arguments, the operation does what a direct Click()
  // does: three bindings and the listener, four entries.
  click->invoke(*button, {});
  EXPECT_EQ(probe->calls.size(), 4u);
  EXPECT_NE(Button::StaticClass().FindField("interactable"), nullptr);
  EXPECT_NE(Button::StaticClass().FindField("onPointerDown"), nullptr);
}

}  // namespace
}  // namespace sl::ui_test
