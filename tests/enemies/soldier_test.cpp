#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "enemies/soldier.h"
#include "platform/animation/animator_controller.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/core/engine.h"
#include "platform/fps/messages.h"
#include "platform/fps/surface_type.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "support/frames.h"

namespace game {
namespace {

constexpr double kDt = 1.0 / 60;

std::unique_ptr<sl::AnimatorController> SoldierController() {
  return sl::AnimatorController::FromJson("Soldier", nlohmann::json::parse(R"({
    "parameters": [{"name": "Shoot", "type": "bool"}, {"name": "Run", "type": "bool"},
                   {"name": "IsFollow", "type": "bool"}, {"name": "Attack", "type": "bool"},
                   {"name": "Die", "type": "trigger"}],
    "states": [
      {"name": "Idle", "clip": "idle", "length": 1, "loop": true,
       "transitions": [{"to": "Run", "conditions": [{"parameter": "Run", "is": true}]}]},
      {"name": "Run", "clip": "run", "length": 1, "loop": true,
       "transitions": [{"to": "Idle", "conditions": [{"parameter": "Run", "is": false}]}]},
      {"name": "Dead", "clip": "die", "length": 1}
    ],
    "anyState": [{"to": "Dead", "conditions": [{"parameter": "Die"}]}]})"));
}

// A floor, the player (a kinematic body, so it is no part of the mesh), and
// a soldier with its agent, animator, voice and eyes.
class SoldierTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Box("Floor", {0, -0.5f, 0}, {60, 1, 60});
    player = &engine.CreateEntity("Player");
    player->SetTag("Player");
    player->transform().SetPosition({0, 0, 8});
    player->AddComponent<sl::BoxCollider>()->SetSize({0.8f, 2, 0.8f});
    player->AddComponent<sl::RigidBody>()->SetKinematic(true);
    player_health = player->AddComponent<sl::DamageHandler>();
    controller = SoldierController();
  }

  sl::Entity& Box(const std::string& name, glm::vec3 at, glm::vec3 size) {
    sl::Entity& e = engine.CreateEntity(name);
    e.transform().SetPosition(at);
    e.AddComponent<sl::BoxCollider>()->SetSize(size);
    return e;
  }

  Soldier& MakeSoldier(glm::vec3 at) {
    sl::Entity& e = engine.CreateEntity("Soldier");
    e.transform().SetPosition(at);
    e.SetActive(false);
    e.AddComponent<sl::NavigationAgent>()->speed = 4;
    e.AddComponent<sl::Animator>()->controller = controller.get();
    e.AddComponent<sl::AudioSource>()->playOnAwake = false;
    e.AddComponent<sl::SurfaceType>();
    sl::Entity& eyes = engine.CreateEntity("Head", &e);
    eyes.transform().SetLocalPosition({0, 1.6f, 0});
    auto* s = e.AddComponent<Soldier>();
    s->Player = player;
    s->head = &eyes;
    s->maxHealth = 30;
    s->GunSound = &gun;
    s->deathSound = &scream;
    e.SetActive(true);
    return *s;
  }

  void Seconds(double s) { sl::test::StepSeconds(engine, s, kDt); }
  sl::RecordingAudioBackend& Recorded() { return *sl::AudioSystem::Of(engine).recording(); }

  sl::Engine engine;
  sl::Entity* player = nullptr;
  sl::DamageHandler* player_health = nullptr;
  std::unique_ptr<sl::AnimatorController> controller;
  sl::AudioClip gun{"gun", 0.2}, scream{"scream", 1};
};

TEST_F(SoldierTest, SeesThePlayerThroughAGapButNotThroughAWall) {
  // A wall across z = 4 with a gap between x = -1 and x = 1.
  Box("WallLeft", {-6, 1.5f, 4}, {10, 3, 0.5f});
  Box("WallRight", {6, 1.5f, 4}, {10, 3, 0.5f});
  engine.Step(kDt);
  const glm::vec3 eyes(0, 1.6f, 0);
  EXPECT_TRUE(Soldier::InLineOfSight(eyes, player->transform()));  // through the gap
  player->transform().SetPosition({6, 0, 8});
  EXPECT_FALSE(Soldier::InLineOfSight(eyes, player->transform()));  // behind the wall
  // A collider anywhere in the player's tree counts as the player.
  player->transform().SetPosition({0, 0, 8});
  sl::Entity& arm = engine.CreateEntity("Arm", player);
  arm.transform().SetLocalPosition({0, 1, -1});
  arm.AddComponent<sl::BoxCollider>()->SetSize({1, 1, 0.2f});
  EXPECT_TRUE(Soldier::InLineOfSight(eyes, player->transform()));
  // Nothing hit at all is no sight in the first form, clear sight in the second.
  sl::Entity& bird = engine.CreateEntity("Bird");
  bird.transform().SetPosition({0, 30, 8});
  EXPECT_FALSE(Soldier::InLineOfSight({0, 30, 0}, bird.transform()));
  EXPECT_TRUE(Soldier::InLineOfSight({0, 30, 0}, bird.transform(), {0, 0, 0}));
  // The second form: blocked by anything but the target's own tree.
  EXPECT_TRUE(Soldier::InLineOfSight(eyes, player->transform(), {0, 1, 0}));
  EXPECT_FALSE(Soldier::InLineOfSight({6, 1.6f, 0}, player->transform(), {6, 0, 0}));
}

TEST_F(SoldierTest, ChasesAroundAnObstacleOnTheMeshAndHaltsToFire) {
  Box("Crate", {0, 1, 0}, {8, 2, 2});  // straight across the way
  Soldier& s = MakeSoldier({0, 0, -8});
  s.AttackDistance = 3;
  s.AttackProbability = 1;
  bool crossed_crate = false;
  float nearest = 1e9f;
  for (int i = 0; i < 60 * 10; ++i) {
    engine.Step(kDt);
    glm::vec3 p = s.transform().position();
    if (std::abs(p.x) < 4 && std::abs(p.z) < 1) crossed_crate = true;
    nearest = std::min(nearest, glm::distance(p, player->transform().position()));
  }
  EXPECT_FALSE(crossed_crate);
  EXPECT_LT(nearest, 3.0f);  // it came within attack distance, around the crate
  // In sight and in range with a certain attack: it halts and fires.
  EXPECT_TRUE(s._animator->GetBool("Shoot"));
  EXPECT_TRUE(s._animator->GetBool("Run"));
  glm::vec3 before = s.transform().position();
  Seconds(0.5);
  EXPECT_LT(glm::distance(before, s.transform().position()), 0.5f);
}

TEST_F(SoldierTest, AtExactlyFollowDistanceItStandsAndDrawsNothing) {
  Soldier& s = MakeSoldier({0, 0, -12});  // 20 m from the player
  engine.Step(kDt);
  sl::Random copy = engine.random();
  engine.Step(kDt);
  EXPECT_FALSE(s._animator->GetBool("Run"));
  EXPECT_FALSE(s._animator->GetBool("Shoot"));
  EXPECT_EQ(engine.random().Range(0, 1000000), copy.Range(0, 1000000));
}

TEST_F(SoldierTest, NeverShootsAtExactlyAttackDistanceOrWithoutChance) {
  Soldier& s = MakeSoldier({0, 0, -2});  // 10 m: the default attack distance
  s.AttackProbability = 1;
  s._navMeshAgent->isStopped = true;  // keep the distance exact
  for (int i = 0; i < 30; ++i) {
    engine.Step(kDt);
    EXPECT_FALSE(s._animator->GetBool("Shoot"));
    EXPECT_TRUE(s._animator->GetBool("Run"));
  }
  s.AttackDistance = 11;
  s.AttackProbability = 0;  // a draw of 1 is not above 1
  for (int i = 0; i < 30; ++i) {
    engine.Step(kDt);
    EXPECT_FALSE(s._animator->GetBool("Shoot"));
  }
}

TEST_F(SoldierTest, ShotsHurtByTheirChanceAndPlayTheGun) {
  Soldier& s = MakeSoldier({0, 0, 0});
  s.HitAccuracy = 0;
  for (int i = 0; i < 20; ++i) s.ShootEvent();
  EXPECT_FLOAT_EQ(player_health->health, player_health->maxHealth);
  s.HitAccuracy = 1;
  s.DamagePoints = 3;
  for (int i = 0; i < 5; ++i) s.ShootEvent();
  EXPECT_FLOAT_EQ(player_health->health, player_health->maxHealth - 15);
  EXPECT_EQ(Recorded().Count(sl::AudioCall::kOneShot, "gun"), 25u);
  // A player without a damage receiver is no error.
  s.Player = &engine.CreateEntity("Dummy");
  s.ShootEvent();
}

TEST_F(SoldierTest, DeathStopsTheChaseOnceAndTheBodyKeepsFacingThePlayer) {
  Soldier& s = MakeSoldier({0, 0, 0});
  engine.time().timeScale = 0.5;
  s.entity().SendMessage(sl::messages::kDamage.name, sl::Value(40.0));
  EXPECT_FALSE(s._navMeshAgent->enabled());
  EXPECT_FALSE(s._animator->GetBool("IsFollow"));
  EXPECT_FALSE(s._animator->GetBool("Attack"));
  EXPECT_FLOAT_EQ(s.audioSource->pitch, 0.5f);
  EXPECT_EQ(Recorded().Count(sl::AudioCall::kOneShot, "scream"), 1u);
  EXPECT_TRUE(s.entity().activeSelf());  // the body stays
  engine.time().timeScale = 1;
  engine.Step(kDt);
  EXPECT_EQ(s.entity().GetComponent<sl::SurfaceType>(), nullptr);
  EXPECT_EQ(s._animator->currentStateName(), "Dead");

  // Further damage never reaches the death again: the base ignores it.
  s.entity().SendMessage(sl::messages::kDamage.name, sl::Value(10.0));
  EXPECT_EQ(Recorded().Count(sl::AudioCall::kOneShot, "scream"), 1u);
  s.SetEnabled(false);
  s.Die();
  EXPECT_EQ(Recorded().Count(sl::AudioCall::kOneShot, "scream"), 1u);
  s.SetEnabled(true);

  player->transform().SetPosition({8, 0, 0});
  engine.Step(kDt);
  EXPECT_NEAR(s.transform().forward().x, 1, 1e-3);
}

}  // namespace
}  // namespace game
