#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/fps/weapon_scroller_painter.h"
#include "platform/fps/weapon_switcher.h"
#include "platform/input/input_system.h"
#include "platform/ui/canvas_builder.h"
#include "platform/ui/text.h"
#include "support/frames.h"

namespace sl {
namespace {

constexpr double kDt = 1.0 / 60;

// The game's restriction: leaves out the thrown grenade and lists the
// others from the last to the first.
class GameSwitcher : public WeaponSwitcher {
  SL_COMPONENT(GameSwitcher, WeaponSwitcher)

 protected:
  std::vector<Entry> ListWeapons(const WeaponSet& set) const override {
    std::vector<Entry> list;
    for (const Entry& e : WeaponSwitcher::ListWeapons(set))
      if (e.name != "3Grenade") list.insert(list.begin(), e);
    return list;
  }
};
SL_DEFINE_COMPONENT(GameSwitcher, WeaponSwitcher) {}

// Records what the scroller hands to its hooks.
class RecordingSwitcher : public WeaponSwitcher {
  SL_COMPONENT(RecordingSwitcher, WeaponSwitcher)
  int taps = 0;
  std::vector<std::string> changes;

 protected:
  void OnTap() override { ++taps; }
  void OnWeaponChanged(const std::string& name) override { changes.push_back(name); }
};
SL_DEFINE_COMPONENT(RecordingSwitcher, WeaponSwitcher) {}

class WeaponSwitcherTest : public ::testing::Test {
 protected:
  void Build(int start_index) {
    Entity& player = engine.CreateEntity("Player");
    player.SetActive(false);
    events = player.AddComponent<PlayerEvents>();
    for (const char* n : {"1Knife", "2Pistol", "3Grenade", "4Rifle"})
      engine.CreateEntity(n, &player).AddComponent<Weapon>();
    set = player.AddComponent<WeaponSet>();
    set->switchTime = 0.2f;
    set->startIndex = start_index;
    player.SetActive(true);
    engine.Step(kDt);
    // Reached only when the weapon set's own handler refused.
    events->nextWeapon.handlers.Add([this] { return ++refusedNext, false; });
    events->previousWeapon.handlers.Add([this] { return ++refusedPrevious, false; });
  }
  template <class Switcher>
  Switcher* MakeSwitcher() {
    Entity& hud = engine.CreateEntity("Switcher");
    hud.SetActive(false);
    previous = engine.CreateEntity("Previous", &hud).AddComponent<Button>();
    next = engine.CreateEntity("Next", &hud).AddComponent<Button>();
    list = engine.CreateEntity("List", &hud).AddComponent<Text>();
    Switcher* s = hud.AddComponent<Switcher>();
    s->wieldDelay = 0.3f;
    s->itemWidth = 100;
    s->previousButton = previous;
    s->nextButton = next;
    s->listLabel = list;
    hud.SetActive(true);
    engine.Step(kDt);
    return s;
  }
  void Run(double seconds) { sl::test::StepSeconds(engine, seconds, kDt); }
  // Clicks, lets the change complete, and returns the weapon in hand after it.
  int Press(Button* button) {
    clicked = button->Click();
    Run(0.25);
    return set->currentIndex();
  }
  // The engine's pointer, pressed on the switcher's object at x.
  void Down(const WeaponSwitcher& s, float x) {
    InputSystem::Of(engine).PointerDown({x, 100}, &s.entity());
    engine.Step(kDt);
  }
  void Move(float x) {
    InputSystem::Of(engine).PointerMove({x, 100});
    engine.Step(kDt);
  }
  void Up(float x) {
    InputSystem::Of(engine).PointerUp({x, 100});
    engine.Step(kDt);
  }
  std::vector<std::string> Names(const WeaponSwitcher& s) const {
    std::vector<std::string> names;
    for (const auto& e : s.Offered()) names.push_back(e.name);
    return names;
  }

  Engine engine;
  PlayerEvents* events = nullptr;
  WeaponSet* set = nullptr;
  Button* previous = nullptr;
  Button* next = nullptr;
  Text* list = nullptr;
  bool clicked = false;
  int refusedNext = 0, refusedPrevious = 0;
};

TEST_F(WeaponSwitcherTest, ByDefaultOffersEveryWeaponAndStepsThroughThemStoppingAtTheEnds) {
  Build(1);
  WeaponSwitcher* s = MakeSwitcher<WeaponSwitcher>();
  EXPECT_EQ(Names(*s), (std::vector<std::string>{"1Knife", "2Pistol", "3Grenade", "4Rifle"}));
  EXPECT_EQ(list->text, "1Knife\n2Pistol\n3Grenade\n4Rifle");
  EXPECT_EQ(s->Offered().front(), (WeaponSwitcher::Entry{1, "1Knife"}));
  EXPECT_FALSE(s->Previous());  // already the first
  EXPECT_EQ(refusedPrevious, 0);
  for (int expected : {2, 3, 4}) EXPECT_EQ(Press(next), expected);
  EXPECT_FALSE(s->Next());  // already the last
  EXPECT_EQ(set->currentIndex(), 4);
  for (int expected : {3, 2, 1}) EXPECT_EQ(Press(previous), expected);
  EXPECT_EQ(events->currentWeaponName.Get(), "1Knife");
}

// The framework selects by the weapon name; the player reads the display name.
TEST_F(WeaponSwitcherTest, TheRowAndTheListShowDisplayNamesAndTheNamesStaySelectable) {
  Build(2);
  set->WeaponAt(1)->displayName = "军刀";
  set->WeaponAt(2)->displayName = "手枪-75";  // 3Grenade and 4Rifle keep their names
  WeaponSwitcher* s = MakeSwitcher<WeaponSwitcher>();
  EXPECT_EQ(list->text, "军刀\n手枪-75\n3Grenade\n4Rifle");
  EXPECT_EQ(Names(*s), (std::vector<std::string>{"1Knife", "2Pistol", "3Grenade", "4Rifle"}));
  EXPECT_EQ(s->Offered()[1], (WeaponSwitcher::Entry{2, "2Pistol", "anything"}))
      << "an entry is its weapon, whatever it is called";

  AnchorLayout layout;
  CanvasBuilder canvas(layout);
  AddWeaponScrollerPainter(canvas);
  std::vector<std::string> drawn;
  for (const CanvasItem& item : canvas.Build(engine, {1920, 1080}).items)
    if (item.kind == CanvasItem::Kind::kText) drawn.push_back(item.PlainText());
  drawn.resize(std::min<std::size_t>(drawn.size(), 4));  // then the list label's text
  EXPECT_EQ(drawn, (std::vector<std::string>{"军刀", "手枪-75", "3Grenade", "4Rifle"}));
  EXPECT_EQ(Press(previous), 1);
  EXPECT_EQ(events->currentWeaponName.Get(), "1Knife");
}

TEST_F(WeaponSwitcherTest, StepsToANeighbourGoThroughThePlayersAttempts) {
  Build(1);
  WeaponSwitcher* s = MakeSwitcher<WeaponSwitcher>();
  ASSERT_TRUE(s->Next());
  // While the change runs the weapon set refuses, so the attempt falls
  // through to the later handler: proof the switcher asked the attempt.
  EXPECT_FALSE(s->Next());
  EXPECT_EQ(refusedNext, 1);
  Run(0.25);
  ASSERT_TRUE(s->Previous());
  EXPECT_FALSE(s->Previous());
  EXPECT_EQ(refusedPrevious, 1);
}

TEST_F(WeaponSwitcherTest, AnOverriddenListingRestrictsAndOrdersWhatIsOffered) {
  Build(4);
  GameSwitcher* s = MakeSwitcher<GameSwitcher>();
  EXPECT_EQ(Names(*s), (std::vector<std::string>{"4Rifle", "2Pistol", "1Knife"}));
  EXPECT_EQ(list->text, "4Rifle\n2Pistol\n1Knife");
  EXPECT_FALSE(s->Previous());  // "4Rifle" is first in this listing
  // Next follows the listing: over the left-out grenade, then down the set.
  EXPECT_EQ(Press(next), 2);
  EXPECT_EQ(Press(next), 1);
  EXPECT_FALSE(s->Next());
  EXPECT_EQ(Press(previous), 2);
  EXPECT_EQ(Press(previous), 4);
  EXPECT_TRUE(clicked);
  // Wielding a left-out weapon: next goes to the first offered, previous to the last.
  ASSERT_TRUE(set->SelectByIndex(3));
  Run(0.25);
  EXPECT_EQ(Press(next), 4);
  ASSERT_TRUE(set->SelectByIndex(3));
  Run(0.25);
  EXPECT_EQ(Press(previous), 1);
}

TEST_F(WeaponSwitcherTest, WithoutAPlayerTheButtonsDoNothing) {
  WeaponSwitcher* s = MakeSwitcher<WeaponSwitcher>();
  list->text = "stale";
  EXPECT_EQ(s->watched(), nullptr);
  EXPECT_EQ(s->weaponSet(), nullptr);
  EXPECT_TRUE(s->Offered().empty());
  EXPECT_TRUE(next->Click());  // the click itself happens; the switch does not
  EXPECT_FALSE(s->Next());
  EXPECT_FALSE(s->Previous());
  engine.Step(kDt);
  EXPECT_EQ(list->text, "");  // nothing is offered
  // A player with no weapon set offers nothing either.
  engine.CreateEntity("Bare").AddComponent<PlayerEvents>();
  EXPECT_NE(s->watched(), nullptr);
  EXPECT_FALSE(s->Next());
  EXPECT_TRUE(s->Offered().empty());
}

TEST_F(WeaponSwitcherTest, TheRowFollowsTheFingerOneItemPerItemWidthClampedAtTheEnds) {
  Build(2);
  auto* s = MakeSwitcher<RecordingSwitcher>();
  ASSERT_EQ(s->equippedItems().size(), 4u);
  EXPECT_EQ(s->currentItem(), 1);  // the wielded "2Pistol"
  EXPECT_FLOAT_EQ(s->scrollPosition(), 100);
  Down(*s, 500);
  EXPECT_TRUE(s->touching());
  struct Case {
    float x;
    float scroll;
    int item;
  };
  // Left brings later items to the centre; the nearest item is current.
  for (const Case& c : {Case{455, 145, 1}, Case{440, 160, 2}, Case{380, 220, 2},
                        Case{-1000, 300, 3}, Case{600, 0, 0}, Case{2000, 0, 0}}) {
    Move(c.x);
    EXPECT_FLOAT_EQ(s->scrollPosition(), c.scroll) << "at x " << c.x;
    EXPECT_EQ(s->currentItem(), c.item) << "at x " << c.x;
  }
  EXPECT_EQ(s->currentEntry()->name, "1Knife");
  EXPECT_EQ(set->currentIndex(), 2);  // dragging alone changes nothing in hand
}

TEST_F(WeaponSwitcherTest, AReleaseAfterTheWieldDelayWieldsTheCurrentItemAndReCentres) {
  Build(2);
  auto* s = MakeSwitcher<RecordingSwitcher>();
  Down(*s, 500);
  Move(330);  // two items on, and 30 pixels short of centre
  EXPECT_EQ(s->currentItem(), 3);
  Run(0.3);
  Up(330);
  EXPECT_FALSE(s->touching());
  EXPECT_EQ(s->taps, 0);
  EXPECT_FLOAT_EQ(s->scrollPosition(), 300);
  EXPECT_TRUE(events->setWeapon.active());
  Run(0.25);
  EXPECT_EQ(events->currentWeaponName.Get(), "4Rifle");
  EXPECT_EQ(s->changes, (std::vector<std::string>{"4Rifle"}));
  // Released over the weapon in hand after the delay: no change, only centring.
  Down(*s, 500);
  Move(530);
  Run(0.4);
  Up(530);
  EXPECT_FALSE(events->setWeapon.active());
  EXPECT_FLOAT_EQ(s->scrollPosition(), 300);
  EXPECT_EQ(s->taps, 0);
}

TEST_F(WeaponSwitcherTest, AReleaseBeforeTheWieldDelayIsATapAndWieldsNothing) {
  Build(2);
  auto* s = MakeSwitcher<RecordingSwitcher>();
  Down(*s, 500);
  Move(440);
  Run(0.2);
  Up(440);
  EXPECT_EQ(s->taps, 1);
  EXPECT_FALSE(events->setWeapon.active());
  EXPECT_EQ(s->currentItem(), 2);  // a tap leaves the row where the finger left it
  EXPECT_FLOAT_EQ(s->scrollPosition(), 160);
  // The control's own pointer events are a finger too.
  ASSERT_TRUE(s->PointerDown());
  engine.Step(kDt);
  ASSERT_TRUE(s->PointerUp());
  EXPECT_EQ(s->taps, 2);
  ASSERT_TRUE(s->PointerDown());
  Run(0.35);
  s->PointerUp();
  EXPECT_EQ(s->taps, 2);
  EXPECT_TRUE(events->setWeapon.active());  // item 2 is "3Grenade"
  // A press elsewhere is not a touch of the switcher.
  Entity& other = engine.CreateEntity("Elsewhere");
  InputSystem::Of(engine).PointerDown({10, 10}, &other);
  engine.Step(kDt);
  Up(10);
  EXPECT_EQ(s->taps, 2);
  EXPECT_FALSE(s->touching());
}

TEST_F(WeaponSwitcherTest, ACompletedChangeMovesTheCurrentItemAndReachesTheHookUnlessDead) {
  Build(1);
  auto* s = MakeSwitcher<RecordingSwitcher>();
  EXPECT_EQ(s->currentItem(), 0);
  ASSERT_TRUE(set->SelectByIndex(4));
  Run(0.25);
  EXPECT_EQ(s->changes, (std::vector<std::string>{"4Rifle"}));
  EXPECT_EQ(s->currentItem(), 3);
  EXPECT_FLOAT_EQ(s->scrollPosition(), 300);
  // A change that completes after the player died reaches no hook.
  ASSERT_TRUE(set->SelectByIndex(2));
  ASSERT_TRUE(events->dead.TryStart());
  Run(0.25);
  EXPECT_EQ(events->currentWeaponName.Get(), "2Pistol");
  EXPECT_EQ(s->changes, (std::vector<std::string>{"4Rifle"}));
  EXPECT_EQ(s->currentItem(), 1);
}

TEST_F(WeaponSwitcherTest, TheCurrentItemStaysOnItsWeaponWhenTheListingChanges) {
  Build(2);
  auto* s = MakeSwitcher<GameSwitcher>();  // "4Rifle", "2Pistol", "1Knife"
  EXPECT_EQ(s->currentItem(), 1);
  Entity& axe = engine.CreateEntity("5Axe");
  axe.AddComponent<Weapon>();
  axe.SetParent(&events->entity());
  set->RefreshList();
  engine.Step(kDt);
  ASSERT_EQ(s->equippedItems().size(), 4u);
  EXPECT_EQ(s->equippedItems().front().name, "5Axe");
  EXPECT_EQ(s->currentItem(), 2);
  EXPECT_EQ(s->currentEntry()->name, "2Pistol");
  EXPECT_FLOAT_EQ(s->scrollPosition(), 200);
}

}  // namespace
}  // namespace sl
