// What reaches agents from the first-person framework: its bullets weighed by
// the hit box they strike, each hit delivered once whichever damage mode, a
// shotgun's pellets in the death frame dying once; and its explosions heard.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/fps/bullet.h"
#include "platform/fps/explosion.h"
#include "tactical_test_agents.h"

namespace sl::tactical_test {
namespace {

class KillCountingAI : public AgentAI {
  SL_COMPONENT(KillCountingAI, AgentAI)
  static inline int kills = 0;

 protected:
  void OnKilled() override { ++kills; }
};
SL_DEFINE_COMPONENT(KillCountingAI, AgentAI) {}

class FrameworkHitsTest : public TacticalWorld {
 protected:
  FrameworkHitsTest() { KillCountingAI::kills = 0; }
  // An agent 5 m ahead of the origin, facing it, standing still; its capsule
  // is cut down to the legs (up to 1.2 m) so the head's hit box is bare.
  AgentAI& Target(float health = 100) {
    AgentAI& ai = Agent(
        {.at = {0, 0, 5}, .yaw = 180, .health = health, .aiClass = &KillCountingAI::StaticClass()});
    ai.SetEnabled(false);
    auto* capsule = ai.entity().GetComponent<CapsuleCollider>();
    capsule->SetHeight(1.2f);
    capsule->SetCenter({0, 0.6f, 0});
    player->SetActive(false);  // out of the way of the rounds
    Frames(1);
    return ai;
  }
  // One framework round from 1 m before the agent, at the height given.
  void Shoot(float height, float damage, DamageMode mode) {
    Entity& round = engine.CreateEntity("Round");
    auto* bullet = round.AddComponent<Bullet>();
    bullet->damage = damage;
    bullet->damageMode = mode;
    bullet->Fly({0, height, 3}, {0, 0, 1}, 10);
  }
};

struct HitCase {
  const char* name;
  float height;  // of the round's line
  DamageMode mode;
  float loss;  // of a round of 10
};

void PrintTo(const HitCase& c, std::ostream* os) {
  *os << c.name;
}

const HitCase kHits[] = {
    {"head by the handler step", 1.65f, DamageMode::kDamageHandler, 30},
    {"head by message", 1.65f, DamageMode::kMessage, 30},
    {"head both ways, once", 1.65f, DamageMode::kBoth, 30},
    {"legs by the handler step", 0.6f, DamageMode::kDamageHandler, 10},
    {"legs both ways, once", 0.6f, DamageMode::kBoth, 10},
};

class FrameworkBulletTest : public FrameworkHitsTest,
                            public ::testing::WithParamInterface<HitCase> {};

TEST_P(FrameworkBulletTest, TheHitBoxWeighsTheRoundOnce) {
  const HitCase& c = GetParam();
  AgentAI& ai = Target();
  Shoot(c.height, 10, c.mode);
  EXPECT_FLOAT_EQ(HealthOf(ai).health, 100 - c.loss);
}

INSTANTIATE_TEST_SUITE_P(Parts, FrameworkBulletTest, ::testing::ValuesIn(kHits),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (ch == ' ' || ch == ',') ch = '_';
                           return name;
                         });

TEST_F(FrameworkHitsTest, APelletBlastInTheDeathFrameKillsOnce) {
  AgentAI& ai = Target(40);
  Ref<Entity> agent(&ai.entity());
  ai.SetEnabled(true);  // the AI kill step runs only on an enabled AI base
  Frames(1);
  // Eight pellets of 12 in one frame, on the head (36) and the legs (12) in
  // turn: the second is the death, the six after it find the agent dead.
  for (int i = 0; i < 8; ++i) Shoot(i % 2 ? 1.65f : 0.6f, 12, DamageMode::kBoth);
  EXPECT_EQ(KillCountingAI::kills, 1);
  EXPECT_TRUE(ai.dead());
  EXPECT_FLOAT_EQ(HealthOf(ai).health, 40 - 12 - 36);
  Frames(1);
  EXPECT_FALSE(agent);
  EXPECT_EQ(KillCountingAI::kills, 1);
}

// A blast with no reach to hurt anyone, `distance` m behind an agent that
// cannot see the player.
struct BlastCase {
  float distance;
  bool heard;
};

TEST_F(FrameworkHitsTest, AnExplosionBehindAnAgentIsHeardWithinItsReach) {
  for (const BlastCase& c : {BlastCase{20, true}, BlastCase{45, true}, BlastCase{55, false}}) {
    SCOPED_TRACE(c.distance);
    AgentAI& ai = Agent({.at = {0, 0, 0}, .type = AIType::kBerserker});
    ai.perception()->hearingRange = 50;
    player->SetActive(false);
    Frames(2);
    ASSERT_FALSE(ai.engaged());
    Entity& e = engine.CreateEntity("Blast");
    e.SetActive(false);
    e.transform().SetPosition({0, 1, -c.distance});
    e.AddComponent<Explosion>()->radius = 1;
    e.SetActive(true);
    Frames(2);
    EXPECT_EQ(ai.engaged(), c.heard);
    if (c.heard) {
      EXPECT_EQ(ai.threatPosition(), glm::vec3(0, 1, -c.distance));
    }
    engine.DestroyNow(e);
    engine.DestroyNow(ai.entity());
    Frames(1);
  }
}

}  // namespace
}  // namespace sl::tactical_test
