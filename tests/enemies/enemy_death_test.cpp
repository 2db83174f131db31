// The game's rules in an agent's death: the markers hidden, the gun dropped
// and removed later, the death sound, and the remaining-enemy count lowered
// by exactly one per agent, however many hits land in its death frame.

#include <gtest/gtest.h>

#include "enemy_level.h"

namespace game::testing {
namespace {

class EnemyDeathTest : public EnemyLevel {
 protected:
  static void Hit(sl::AgentAI& ai, float amount) {
    ai.entity().SendMessage("Damage", sl::Value(static_cast<double>(amount)));
  }
};

TEST_F(EnemyDeathTest, PelletsAndABlastInTheDeathFrameLowerTheCountByOne) {
  sl::AgentAI& ai = Enemy({0, 0, -5});
  Frames(1);
  ASSERT_EQ(placement->remainingEnemy, 3);
  sl::Entity& head = *ai.entity().FindChild("Body/Head");
  // Nine pellets, the last seven on a dead agent, some on its head's hit box.
  for (int i = 0; i < 6; ++i) Hit(ai, 10);
  for (int i = 0; i < 3; ++i) head.SendMessage("Damage", sl::Value(10.0));
  // And a grenade's blast through the damage handler in the same frame.
  HealthOf(ai).Damage(sl::DamageInfo{.amount = 80});
  EXPECT_EQ(placement->remainingEnemy, 2);
  Frames(1);
  EXPECT_EQ(placement->remainingEnemy, 2);
  EXPECT_EQ(Recorded().Count(sl::AudioCall::kOneShot, "death"), 1u);
}

TEST_F(EnemyDeathTest, TwoAgentsDyingInOneFrameLowerTheCountByTwo) {
  sl::AgentAI& a = Enemy({-2, 0, -5});
  sl::AgentAI& b = Enemy({2, 0, -5}, false);
  Frames(1);
  for (int i = 0; i < 3; ++i) {
    Hit(a, 20);
    Hit(b, 20);
  }
  EXPECT_EQ(placement->remainingEnemy, 1);
  EXPECT_EQ(Recorded().Count(sl::AudioCall::kOneShot, "death"), 2u);
}

TEST_F(EnemyDeathTest, DeathHidesTheMarkersDropsTheGunAndPlaysTheDeathSound) {
  sl::AgentAI& ai = Enemy({0, 0, -5});
  sl::Entity& agent = ai.entity();
  sl::Entity& body = *agent.child(0);
  sl::Entity& gun = *agent.FindChild("Gun");
  body.SetLayer(8);
  body.child(0)->SetLayer(8);
  gun.SetLayer(9);
  Frames(2);
  sl::Ref<sl::Entity> open(body.FindChild("open-door")), closed(body.FindChild("close -door"));
  Hit(ai, 100);
  EXPECT_FALSE(open->activeSelf());
  EXPECT_FALSE(closed->activeSelf());
  EXPECT_EQ(gun.parent(), nullptr);  // left the agent where it was
  EXPECT_FALSE(gun.GetComponent<sl::RigidBody>()->isKinematic());
  EXPECT_TRUE(gun.GetComponent<sl::BoxCollider>()->enabled());
  EXPECT_EQ(body.layer(), 0);
  EXPECT_EQ(body.child(0)->layer(), 0);
  EXPECT_EQ(gun.layer(), 0);
  EXPECT_EQ(Recorded().Count(sl::AudioCall::kOneShot, "death"), 1u);
  EXPECT_EQ(placement->remainingEnemy, 2);
}

TEST_F(EnemyDeathTest, TheDroppedGunIsRemovedExactlyItsTimeAfterTheDeathWhereverItLies) {
  sl::AgentAI& ai = Enemy({0, 0, -5});
  auto* controller = ai.entity().GetComponent<EnemyController>();
  controller->WeaponDestroyerTime = 3;
  Frames(2);
  sl::Ref<sl::Entity> gun(ai.entity().FindChild("Gun"));
  const float held = gun->transform().position().y;
  Hit(ai, 100);
  const double died = engine.time().time;
  Frames(1);
  ASSERT_TRUE(gun);  // it outlives the agent's object
  Seconds(1.5);
  EXPECT_LT(gun->transform().position().y, held - 0.5f);  // it fell to the floor
  double gone_at = 0;
  for (int i = 0; i < 60 * 3 && gun; ++i) {
    engine.Step(kDt);
    if (!gun)
      gone_at = engine.time().time;
    else
      EXPECT_LT(engine.time().time - died, 3.0 - 1e-6);
  }
  EXPECT_FALSE(gun);
  EXPECT_GE(gone_at - died, 3.0 - 1e-6);
  EXPECT_LT(gone_at - died, 3.0 + kDt);
}

TEST_F(EnemyDeathTest, WithoutAControllerItStillDiesCountsAndSoundsButDropsNoGun) {
  sl::AgentAI& ai = Enemy({0, 0, -5}, false);
  Frames(2);
  sl::Ref<sl::Entity> agent(&ai.entity());
  sl::Ref<sl::Entity> gun(ai.entity().FindChild("Gun"));
  sl::Ref<sl::Entity> open(ai.entity().FindChild("Body/open-door"));
  sl::Ref<sl::Entity> closed(ai.entity().FindChild("Body/close -door"));
  Hit(ai, 100);
  EXPECT_FALSE(open->activeSelf());   // found under the animator
  EXPECT_TRUE(closed->activeSelf());  // only a controller's body has it hidden
  EXPECT_EQ(gun->parent(), agent.get());
  EXPECT_EQ(placement->remainingEnemy, 2);
  EXPECT_EQ(Recorded().Count(sl::AudioCall::kOneShot, "death"), 1u);
  Frames(1);
  EXPECT_FALSE(agent);
  EXPECT_FALSE(gun);  // went with the agent
}

TEST_F(EnemyDeathTest, WithoutASoundManagerOrPlacementTheDeathStillRuns) {
  engine.DestroyNow(sounds->entity());
  engine.DestroyNow(placement->entity());
  sl::AgentAI& ai = Enemy({0, 0, -5});
  Frames(1);
  sl::Ref<sl::Entity> agent(&ai.entity());
  Hit(ai, 100);
  Frames(1);
  EXPECT_FALSE(agent);
  EXPECT_EQ(Recorded().Count(sl::AudioCall::kOneShot, "death"), 0u);
}

TEST_F(EnemyDeathTest, AnAgentsShotWithABulletSoundIsOneOfTheLevelsGunfireSounds) {
  sl::AgentAI& ai = Enemy({0, 0, -5});
  ai.SetEnabled(false);
  Frames(1);
  sl::AgentGun& gun = *ai.gun();
  const glm::vec3 chest = player->transform().position() + glm::vec3(0, 1.2f, 0);
  ASSERT_TRUE(gun.TryFire(chest));
  EXPECT_EQ(Recorded().Count(sl::AudioCall::kOneShot), 0u);  // no bullet sound set
  sl::AudioClip bang("bang", 0.3);
  gun.bulletSound = &bang;
  for (int shots = 0; shots < 4;) {
    engine.Step(kDt);
    if (gun.TryFire(chest)) ++shots;
  }
  const auto played = Recorded().Calls(sl::AudioCall::kOneShot);
  ASSERT_EQ(played.size(), 4u);
  for (const sl::AudioEvent& e : played) {
    EXPECT_TRUE(e.clipName == "fire1" || e.clipName == "fire2") << e.clipName;
    EXPECT_EQ(e.sourcePath, "LevelManager");
    EXPECT_NEAR(e.volume, 0.2, 1e-6);
  }
}

TEST_F(EnemyDeathTest, AFightingAgentHurtsThePlayerAndDiesToThePlayersShots) {
  sl::AgentAI& ai = Enemy({0, 0, -5});
  ai.aiType = sl::AIType::kBerserker;
  Seconds(3);
  EXPECT_LT(player_health->health, 100);
  for (int i = 0; i < 10; ++i) Hit(ai, 5);
  EXPECT_EQ(placement->remainingEnemy, 2);
}

}  // namespace
}  // namespace game::testing
