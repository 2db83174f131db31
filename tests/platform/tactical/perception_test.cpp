// Sight and hearing: a view cone and a sight line blocked by walls; gunshots
// and explosions heard within their reach, once each, in any direction.

#include <gtest/gtest.h>

#include "platform/tactical/agent_perception.h"
#include "platform/tactical/noise_board.h"
#include "platform/tactical/player_gunfire_noise.h"
#include "tactical_test_agents.h"

namespace sl::tactical_test {
namespace {

class PerceptionTest : public TacticalWorld {
 protected:
  // An agent at the origin facing +z that stands still (its AI switched off,
  // so only the perception is tested).
  AgentPerception& Watcher(float yaw = 0) {
    AgentAI& ai = Agent({.at = {0, 0, 0}, .yaw = yaw});
    ai.SetEnabled(false);
    Frames(1);
    return *ai.perception();
  }
};

TEST_F(PerceptionTest, SeesThePlayerThroughAGapButNotThroughAWall) {
  // A wall across z = 5 with a gap from x = -1 to x = 1.
  Box("WallLeft", {-6, 1.5f, 5}, {10, 3, 0.5f});
  Box("WallRight", {6, 1.5f, 5}, {10, 3, 0.5f});
  AgentPerception& eyes = Watcher();
  player->transform().SetPosition({0, 0, 10});
  EXPECT_TRUE(eyes.CanSee(*player));  // through the gap
  player->transform().SetPosition({5, 0, 10});
  EXPECT_FALSE(eyes.CanSee(*player));  // behind the wall, inside the cone
  EXPECT_TRUE(eyes.InViewCone(eyes.AimPointOf(*player)));
  // A crate between them blocks as well; another agent too.
  player->transform().SetPosition({0, 0, 10});
  Entity& crate = Box("Crate", {0, 1, 3}, {1, 2, 1});
  EXPECT_FALSE(eyes.CanSee(*player));
  engine.DestroyNow(crate);
  EXPECT_TRUE(eyes.CanSee(*player));
  AgentAI& other = Agent({.at = {0, 0, 3}});
  Frames(1);
  EXPECT_FALSE(eyes.CanSee(*player));
  engine.DestroyNow(other.entity());
  EXPECT_TRUE(eyes.CanSee(*player));
}

TEST_F(PerceptionTest, SeesOnlyInsideItsConeAndRange) {
  AgentPerception& eyes = Watcher();
  eyes.fieldOfView = 120;
  eyes.sightRange = 40;
  struct Case {
    glm::vec3 at;
    bool seen;
  } cases[] = {
      {{0, 0, 10}, true},    // straight ahead
      {{8, 0, 5}, true},     // 58 degrees off: inside the 60 degree half cone
      {{10, 0, 4}, false},   // 68 degrees off
      {{0, 0, -10}, false},  // behind
      {{0, 0, 39}, true},    // near the range
      {{0, 0, 45}, false},   // beyond it
  };
  for (const Case& c : cases) {
    player->transform().SetPosition(c.at);
    EXPECT_EQ(eyes.CanSee(*player), c.seen) << c.at.x << " " << c.at.z;
  }
  eyes.fieldOfView = 360;
  player->transform().SetPosition({0, 0, -10});
  EXPECT_TRUE(eyes.CanSee(*player));
}

TEST_F(PerceptionTest, HearsAShotBehindItOnceAndNotBeyondItsReach) {
  AgentPerception& ears = Watcher();
  ears.hearingRange = 30;
  NoiseBoard& board = NoiseBoard::Of(engine);
  // Behind it, within both reaches.
  board.Emit({0, 1, -12}, NoiseBoard::kGunshotRadius, {0, 0, -12}, player);
  auto heard = ears.Listen();
  ASSERT_TRUE(heard.has_value());
  EXPECT_EQ(*heard, glm::vec3(0, 0, -12));
  EXPECT_FALSE(ears.Listen().has_value());  // once
  // Beyond the agent's hearing range, and beyond the noise's own reach.
  board.Emit({0, 1, -35}, 100, {0, 0, -35});
  EXPECT_FALSE(ears.Listen().has_value());
  board.Emit({0, 1, -12}, 10, {0, 0, -12});
  EXPECT_FALSE(ears.Listen().has_value());
  // Of two in reach, the nearer.
  board.Emit({20, 1, 0}, 40, {20, 0, 0});
  board.Emit({-5, 1, 0}, 40, {-5, 0, 0});
  heard = ears.Listen();
  ASSERT_TRUE(heard.has_value());
  EXPECT_EQ(heard->x, -5);
  // Its own shot is no news; a noise older than the board keeps is none either.
  board.Emit({0, 1, 0}, 40, {0, 0, 10}, &ears.entity());
  EXPECT_FALSE(ears.Listen().has_value());
  board.Emit({0, 1, -3}, 40);
  Seconds(NoiseBoard::kKeepSeconds + 0.1);
  EXPECT_FALSE(ears.Listen().has_value());
}

TEST_F(PerceptionTest, OfNoisesAtOneDistanceTheFirstIsHeardAndItsOwnGunIsNoNews) {
  AgentPerception& ears = Watcher();
  NoiseBoard& board = NoiseBoard::Of(engine);
  // Its gun's shot, nearest of all, is its own; of the two 6 m off, the first.
  board.Emit({0, 1, 1}, 40, {0, 0, 20}, ears.entity().FindChild("Gun"));
  board.Emit({6, 1, 0}, 40, {6, 0, 0});
  board.Emit({-6, 1, 0}, 40, {-6, 0, 0});
  auto heard = ears.Listen();
  ASSERT_TRUE(heard.has_value());
  EXPECT_EQ(*heard, glm::vec3(6, 0, 0));
  // Many noises out of reach, made by others, and one in reach after them.
  Entity& other = engine.CreateEntity("Other");
  for (int i = 0; i < 50; ++i) board.Emit({200.0f + i, 1, 0}, 40, {200, 0, 0}, &other);
  board.Emit({0, 1, -8}, 40, {0, 0, -8}, &other);
  heard = ears.Listen();
  ASSERT_TRUE(heard.has_value());
  EXPECT_EQ(*heard, glm::vec3(0, 0, -8));
}

TEST_F(PerceptionTest, AShotBehindItEngagesItTowardsTheNoise) {
  AgentAI& ai = Agent({.at = {0, 0, 0}, .type = AIType::kBerserker});
  player->transform().SetPosition({0, 0, -15});  // behind: out of its cone
  Frames(2);
  EXPECT_FALSE(ai.engaged());
  NoiseBoard::Of(engine).Emit({0, 1.5f, -15}, NoiseBoard::kGunshotRadius, {0, 0, -15}, player);
  Frames(1);
  EXPECT_TRUE(ai.engaged());
  EXPECT_EQ(ai.threatPosition(), glm::vec3(0, 0, -15));
  // It turns round and sees the player.
  EXPECT_TRUE(RunUntil(2, [&] { return ai.seesTarget(); }));
}

TEST_F(PerceptionTest, NoisesMadeBeforeAnAgentArrivedAreNotHeard) {
  NoiseBoard::Of(engine).Emit({0, 1, -5}, 40);
  AgentPerception& ears = Watcher();
  EXPECT_FALSE(ears.Listen().has_value());
}

TEST_F(PerceptionTest, ThePlayersShotsAreHeardFromTheClipCount) {
  auto* noise = player->AddComponent<PlayerGunfireNoise>();
  PlayerEvents& events = *player->GetComponent<PlayerEvents>();
  int weapon = 1, ammo = 10;
  events.currentWeaponIndex.Bind([&] { return weapon; });
  events.ammo.Bind([&] { return ammo; });
  AgentPerception& ears = Watcher();
  Frames(1);
  ammo = 9;  // a shot
  Frames(1);
  EXPECT_EQ(noise->shotsHeard(), 1);
  EXPECT_TRUE(ears.Listen().has_value());
  ammo = 10;  // reloaded
  Frames(1);
  weapon = 2;  // another weapon with fewer rounds: no shot
  ammo = 3;
  Frames(1);
  EXPECT_EQ(noise->shotsHeard(), 1);
  EXPECT_FALSE(ears.Listen().has_value());
}

}  // namespace
}  // namespace sl::tactical_test
