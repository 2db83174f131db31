/*
 * Walks a player through trigger boxes and checks how the navigation manager counts the waypoints
 * passed. A detector on each waypoint reacts to the player's collider, moves the manager's index
 * on by one and removes its waypoint, except when the index is already at the last target. The
 * player is moved by setting its transform and then stepping a few frames so that physics notices.
 * A separate test drives the boss's taunts through an animator and counts the states that follow.
 */
#include <gtest/gtest.h>

#include <map>

#include <nlohmann/json.hpp>

#include "objectives/mission_object_model_controller.h"
#include "objectives/navigation_manager.h"
#include "objectives/target_pass_detector.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "support/frames.h"

namespace game {
namespace {

constexpr double kDt = 1.0 / 60;

// Three waypoints along +z with trigger boxes, a player with a kinematic body
// walked through them by hand, and the navigation manager they advance.
class WaypointTest : public ::testing::Test {
 protected:
  void SetUp() override {
    player = &engine.CreateEntity("Player");
    player->SetTag("Player");
    player->AddComponent<sl::BoxCollider>()->SetSize({0.6f, 1.8f, 0.6f});
    player->AddComponent<sl::RigidBody>()->SetKinematic(true);
    manager = engine.CreateEntity("Nav").AddComponent<NavigationManager>();
    manager->arrow = &engine.CreateEntity("Arrow");
    manager->playerTransform = player;
    manager->disText = engine.CreateEntity("Label").AddComponent<sl::Text>();
    manager->destinationPoint = {sl::Ref<sl::Entity>(&engine.CreateEntity("Goal"))};
    for (int i = 0; i < 3; ++i) {
      sl::Entity& w = engine.CreateEntity("Waypoint" + std::to_string(i));
      w.transform().SetPosition({0, 0, 10.0f * (i + 1)});
      auto* box = w.AddComponent<sl::BoxCollider>();
      // Boxes are centred at z = 10, 20 and 30 and are 1 deep. With the player 0.6 deep, the two
      // overlap only within 0.5 + 0.3 = 0.8 of a centre, so z = 5 is clear of them all.
      box->SetSize({4, 4, 1});
      box->SetTrigger(true);
      detectors.push_back(w.AddComponent<TargetPassDetector>());
      refs.emplace_back(&w);
      manager->targets.emplace_back(&w);
    }
    // Runs one frame with the player at the origin, outside every box, so each test starts with
    // the components running and nothing passed.
    engine.Step(kDt);
  }
  void WalkTo(glm::vec3 p) {
    // Sets the position outright, so a walk to z = 30 does not touch the waypoints at 10 and 20.
    player->transform().SetPosition(p);
    sl::test::StepFrames(engine, 3, kDt);
  }
  sl::Engine engine;
  sl::Entity* player = nullptr;
  NavigationManager* manager = nullptr;
  std::vector<TargetPassDetector*> detectors;
  // These handles turn false once their entity is destroyed, which is how the tests see a waypoint
  // go. The raw pointers in `detectors` cannot show that, so use one only while its waypoint still
  // stands.
  std::vector<sl::Ref<sl::Entity>> refs;
};

TEST_F(WaypointTest, PassingAWaypointAdvancesOnceAndRemovesIt) {
  WalkTo({0, 0, 10});
  EXPECT_EQ(manager->passTargerts, 1);
  EXPECT_FALSE(refs[0]);
  WalkTo({0, 0, 5});  // back out and in again: the waypoint is gone
  WalkTo({0, 0, 10});
  EXPECT_EQ(manager->passTargerts, 1);
}

TEST_F(WaypointTest, AnyOrderAdvancesAndTheLastWaypointStays) {
  WalkTo({0, 0, 30});  // the last one first: still one step on
  EXPECT_EQ(manager->passTargerts, 1);
  // Taken while the index is 1 and the waypoint at z = 20 still exists. The next pass moves the
  // index to 2, whose object has already gone.
  const glm::quat arrow_before = manager->arrow->transform().localRotation();
  WalkTo({0, 0, 20});
  EXPECT_EQ(manager->passTargerts, 2);
  // The current waypoint (the last) was removed by the first pass: the arrow
  // keeps its heading and the frame goes on.
  EXPECT_FALSE(refs[2]);
  EXPECT_EQ(manager->arrow->transform().localRotation(), arrow_before);
  // Now on the last index: a further pass does nothing and keeps the object.
  WalkTo({0, 0, 10});
  // With three targets the last index is 2, so the count stops there instead of reaching 3 and
  // running past the list.
  EXPECT_EQ(manager->passTargerts, 2);
  EXPECT_TRUE(refs[0]);
  EXPECT_FALSE(detectors[0]->isNext);
}

TEST_F(WaypointTest, OnlyThePlayerCounts) {
  sl::Entity& crate = engine.CreateEntity("Crate");
  crate.AddComponent<sl::BoxCollider>();
  // The crate has a collider and a kinematic body like the player but not the "Player" tag, so the
  // tag is what decides here.
  crate.AddComponent<sl::RigidBody>()->SetKinematic(true);
  crate.transform().SetPosition({0, 0, 10});
  sl::test::StepFrames(engine, 3, kDt);
  EXPECT_EQ(manager->passTargerts, 0);
  EXPECT_TRUE(refs[0]);
}

TEST(TauntTest, EachOfTheThreeTauntsIsChosen) {
  sl::Engine engine;
  auto controller = sl::AnimatorController::FromJson("Boss", nlohmann::json::parse(R"({
    "parameters": [{"name": "T2", "type": "trigger"}, {"name": "T3", "type": "trigger"},
                   {"name": "T4", "type": "trigger"}],
    "states": [
      {"name": "Idle", "clip": "idle", "length": 1, "loop": true},
      {"name": "Taunt2", "clip": "t2", "length": 1, "transitions": [{"to": "Idle", "exitTime": 1}]},
      {"name": "Taunt3", "clip": "t3", "length": 1, "transitions": [{"to": "Idle", "exitTime": 1}]},
      {"name": "Taunt4", "clip": "t4", "length": 1, "transitions": [{"to": "Idle", "exitTime": 1}]}
    ],
    "anyState": [{"to": "Taunt2", "conditions": [{"parameter": "T2"}]},
                 {"to": "Taunt3", "conditions": [{"parameter": "T3"}]},
                 {"to": "Taunt4", "conditions": [{"parameter": "T4"}]}]})"));
  sl::Entity& e = engine.CreateEntity("Boss");
  e.AddComponent<sl::Animator>()->controller = controller.get();
  auto* taunt = e.AddComponent<MissionObjectModelController>();
  std::map<std::string, int> seen;
  // An even choice among three taunts gives about 20 each in 60 rounds. Asking for more than 5
  // leaves wide room for chance, yet fails if one taunt is never or hardly ever picked.
  for (int i = 0; i < 60; ++i) {
    taunt->TauntTriiger();
    engine.Step(kDt);
    // Read one frame after the trigger, while the taunt is still playing; later the state would be
    // Idle again.
    seen[e.GetComponent<sl::Animator>()->currentStateName()]++;
    // 70 frames are about 1.17 s, longer than the 1 s taunt, so each round starts from Idle.
    sl::test::StepFrames(engine, 70, kDt);  // back to idle
  }
  // A taunt that never came up has no entry; the lookup then creates one with 0, and the check
  // fails as it should.
  EXPECT_GT(seen["Taunt2"], 5);
  EXPECT_GT(seen["Taunt3"], 5);
  EXPECT_GT(seen["Taunt4"], 5);
}

}  // namespace
}  // namespace game
