// The door that opens once the area is clear, and the key, with real trigger
// zones walked into by the player's kinematic body.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "objective_level.h"
#include "objectives/door_opening_script.h"
#include "objectives/key_collection_script.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/physics/box_collider.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/rich_text.h"

namespace game::test {
namespace {

constexpr glm::vec3 kDoorZone{0, 0, 0};
constexpr glm::vec3 kAway{0, 0, 6};

class DoorOpening : public ObjectiveLevel {
 protected:
  DoorOpening()
      : controller(sl::AnimatorController::FromJson("Door", nlohmann::json::parse(R"({
          "parameters": [{"name": "isOpen", "type": "trigger"}],
          "states": [{"name": "Closed", "clip": "closed", "length": 1, "loop": true},
                     {"name": "Open", "clip": "open", "length": 1}],
          "anyState": [{"to": "Open", "conditions": [{"parameter": "isOpen"}]}]})"))) {
    sl::Entity& zone = Zone("DoorZone", kDoorZone, {3, 3, 3});
    box = zone.GetComponent<sl::BoxCollider>();
    box->SetEnabled(false);  // off in the scene until the door may open
    panel = &HudObject("DoorUI");
    bar = engine.CreateEntity("Bar", panel).AddComponent<sl::Image>();
    door = &engine.CreateEntity("Door", levelSet);
    door->AddComponent<sl::Animator>()->controller = controller.get();
    script = zone.AddComponent<DoorOpeningScript>();
    script->progressBar = bar;
    script->Level6_UI = panel;
    script->door = door;
    // The placement shows its own screen 7 s after the counts reach 0; the
    // door's is another object here, so that each test sees the door's alone.
    doorScreen = &HudObject("DoorComplete");
    script->levelCompleteScreen = doorScreen;
  }

  bool DoorOpen() { return door->GetComponent<sl::Animator>()->IsInState("Open"); }
  // Runs until the door opens (or `limit` seconds pass); the seconds it took.
  double UntilOpen(double limit = 10) {
    const double start = Now();
    while (!script->progressionDone && Now() - start < limit) Frames(1);
    return Now() - start;
  }

  std::unique_ptr<sl::AnimatorController> controller;
  sl::BoxCollider* box = nullptr;
  sl::Entity* panel = nullptr;
  sl::Image* bar = nullptr;
  sl::Entity* door = nullptr;
  DoorOpeningScript* script = nullptr;
  sl::Entity* doorScreen = nullptr;
};

TEST_F(DoorOpening, StaysShutWhileAnEnemyLivesAndOpensOnceTheAreaIsClear) {
  Begin(1, 0);
  EXPECT_EQ(script->levelManager.get(), placement);
  WalkTo(kDoorZone);
  Seconds(5);
  EXPECT_FALSE(box->enabled());
  EXPECT_FALSE(script->allEnemyDie);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(bar->fillAmount(), 1);

  placement->remainingEnemy = 0;
  Frames(1);
  EXPECT_TRUE(box->enabled()) << "the first frame after the count reaches 0";
  EXPECT_TRUE(script->allEnemyDie);
  // The player stands inside already: the zone's first step takes it in.
  Frames(3);
  EXPECT_TRUE(panel->activeSelf());

  // With one collider inside and 50 physics steps a second, about 2.4 s.
  const double took = UntilOpen();
  EXPECT_GE(took, 2.0);
  EXPECT_LE(took, 2.8);
  const double opened_at = Now();
  EXPECT_TRUE(script->progressionDone);
  EXPECT_EQ(bar->fillAmount(), 0);
  EXPECT_FALSE(box->enabled());
  Frames(1);
  EXPECT_TRUE(DoorOpen());

  // Leaving now changes nothing; the screen comes 5 s after the opening.
  WalkTo(kAway);
  EXPECT_EQ(bar->fillAmount(), 0);
  EXPECT_FALSE(script->isPlayerExit);
  while (Now() - opened_at < DoorOpeningScript::kCompleteDelay - 1e-9) {
    ASSERT_FALSE(doorScreen->activeSelf()) << "at " << Now() - opened_at << " s";
    Frames(1);
  }
  EXPECT_TRUE(doorScreen->activeSelf());
  EXPECT_EQ(script->runningSequences(), 0u) << "every draining sequence ended with the opening";
}

TEST_F(DoorOpening, ACountBelowZeroKeepsTheZoneOff) {
  Begin(1, 0);
  placement->remainingEnemy = -1;  // two deaths of one enemy
  WalkTo(kDoorZone);
  Seconds(4);
  EXPECT_FALSE(box->enabled());
  EXPECT_FALSE(script->progressionDone);
  EXPECT_EQ(bar->fillAmount(), 1);
}

// Stepping out refills the bar at once; the sequences still running then find
// the player gone and take nothing off, so stepping back in starts from full.
TEST_F(DoorOpening, SteppingOutRefillsTheBarAndSteppingBackInStartsFromFull) {
  Begin(0, 0);
  WalkTo(kDoorZone);
  while (bar->fillAmount() > 0.1f) Frames(1);
  ASSERT_GT(script->runningSequences(), 50u);
  WalkTo(kAway);
  EXPECT_EQ(bar->fillAmount(), 1);
  EXPECT_TRUE(script->isPlayerExit);
  EXPECT_FALSE(panel->activeSelf());
  Seconds(0.5);
  EXPECT_EQ(bar->fillAmount(), 1) << "no sequence drains a refilled bar";
  EXPECT_EQ(script->runningSequences(), 0u);

  WalkTo(kDoorZone);
  EXPECT_FALSE(script->isPlayerExit);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_GE(UntilOpen(), 2.0) << "a whole drain again";
  EXPECT_TRUE(script->progressionDone);
}

TEST_F(DoorOpening, TwoCollidersInsideDrainFasterAndEitherLeavingRefills) {
  Begin(0, 0);
  WalkTo(kDoorZone);
  sl::Entity& crate = Crate(kDoorZone);
  Seconds(1);
  EXPECT_LT(bar->fillAmount(), 0.85f) << "one collider alone leaves about 0.9 after 1 s";
  crate.transform().SetPosition({0, 0, 30});
  Frames(3);
  EXPECT_EQ(bar->fillAmount(), 1);
  EXPECT_TRUE(script->isPlayerExit);
}

TEST_F(DoorOpening, TwoCollidersOpenTheDoorSoonerThanOne) {
  Begin(0, 0);
  player->transform().SetPosition(kDoorZone);
  Crate(kDoorZone);
  const double took = UntilOpen();
  EXPECT_TRUE(script->progressionDone);
  EXPECT_LT(took, 2.0) << "twice the sequences drain the bar in about 1.7 s";
}

TEST_F(DoorOpening, AnyColliderDrainsTheBar) {
  Begin(0, 0);
  Crate(kDoorZone);
  Frames(3);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(script->progressionDone || UntilOpen() < 10);
  EXPECT_TRUE(script->progressionDone);
}

class KeyPickup : public ObjectiveLevel {
 protected:
  KeyPickup() : picked("KeyPicked", {64, 64}), unpicked("KeyEmpty", {64, 64}) {
    sl::Entity& zone = Zone("Key", {0, 0, 0}, {1, 1, 1});
    key = &zone;
    counter = HudObject("KeyCounter", true).AddComponent<sl::RichText>();
    counter->text = "0/1";
    icon = HudObject("KeyIcon", true).AddComponent<sl::Image>();
    icon->sprite = &unpicked;
    script = zone.AddComponent<KeyCollectionScript>();
    script->keysCounterTag = counter;
    script->keyImage = icon;
    script->pickKeySprite = &picked;
  }

  sl::Sprite picked, unpicked;
  sl::Entity* key = nullptr;
  sl::RichText* counter = nullptr;
  sl::Image* icon = nullptr;
  KeyCollectionScript* script = nullptr;
};

TEST_F(KeyPickup, ThePlayerPicksItUpOnceAndTheHudReadsOneOfOne) {
  Begin(0, 0);
  Crate({0, 0, 0});
  Frames(3);
  EXPECT_TRUE(key->activeSelf()) << "only the player picks the key up";
  EXPECT_EQ(counter->text, "0/1");
  EXPECT_EQ(icon->sprite, &unpicked);

  WalkTo({0, 0, 0});
  EXPECT_FALSE(key->activeSelf());
  EXPECT_EQ(counter->text, "1/1");
  EXPECT_EQ(icon->sprite, &picked);

  // Gone from the world: walking through again finds nothing to pick up.
  counter->text = "changed";
  WalkTo(kAway);
  WalkTo({0, 0, 0});
  EXPECT_EQ(counter->text, "changed");
}

}  // namespace
}  // namespace game::test
