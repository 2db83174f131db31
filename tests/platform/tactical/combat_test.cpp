// Fighting: a berserker closes in and fires; a tactical agent takes the cover
// point that shelters it from the threat, hides and peeks there, fires only
// when peeking, and changes cover when the threat flanks it; without cover it
// fights from where it stands.

#include <gtest/gtest.h>

#include "platform/tactical/noise_board.h"
#include "tactical_test_agents.h"

namespace sl::tactical_test {
namespace {

class CombatTest : public TacticalWorld {};

TEST_F(CombatTest, ABerserkerClosesInFiresAndHaltsCloseBy) {
  AgentAI& ai = Agent({.at = {0, 0, -10}, .type = AIType::kBerserker});
  ai.closeDistance = 5;
  Frames(1);
  EXPECT_TRUE(ai.engaged());
  EXPECT_TRUE(ai.seesTarget());
  EXPECT_TRUE(RunUntil(8, [&] {
    return Flat(ai.transform().position(), player->transform().position()) < 5.5f &&
           glm::length(ai.navigation()->velocity()) < 0.05f;
  }));
  const glm::vec3 halted = ai.transform().position();
  Seconds(1);
  EXPECT_LT(Flat(ai.transform().position(), halted), 0.3f);
  EXPECT_GT(ai.gun()->shotsFired(), 3);
  EXPECT_LT(player_health->health, 100);
  EXPECT_EQ(ai.cover(), nullptr);
}

TEST_F(CombatTest, ATacticalAgentHidesWhereTheThreatCannotSeeItAndFiresOnlyWhenPeeking) {
  // A low crate south of the player's line; a cover point behind it, and a
  // nearer one in the open.
  Box("Crate", {3, 0.6f, -4}, {2, 1.2f, 0.6f});
  CoverPoint& behind = Cover("Behind", {3, 0, -5}, 0);
  CoverPoint& open = Cover("Open", {-3, 0, -8}, 0);
  AgentAI& ai = Agent({.at = {0, 0, -10}});
  Frames(1);
  ASSERT_TRUE(ai.engaged());
  EXPECT_EQ(ai.cover(), &behind);
  EXPECT_EQ(behind.holder(), &ai);
  EXPECT_EQ(open.holder(), nullptr);
  ASSERT_TRUE(RunUntil(5, [&] { return ai.coverPhase() == AgentAI::CoverPhase::kHiding; }));
  EXPECT_LT(Flat(ai.transform().position(), behind.position()), AgentAI::kArriveDistance);
  bool hid = false, peeked = false;
  int shots_while_hiding = 0;
  for (int i = 0; i < 60 * 6; ++i) {
    const int before = ai.gun()->shotsFired();
    engine.Step(kDt);
    if (ai.crouched()) {
      hid = true;
      shots_while_hiding += ai.gun()->shotsFired() - before;
    } else {
      peeked = true;
    }
    EXPECT_EQ(ai.cover(), &behind);
  }
  EXPECT_TRUE(hid);
  EXPECT_TRUE(peeked);
  EXPECT_EQ(shots_while_hiding, 0);
  EXPECT_GT(ai.gun()->shotsFired(), 0);
  EXPECT_LT(player_health->health, 100);
  // It faces the threat from its cover.
  const glm::vec3 to = player->transform().position() - ai.transform().position();
  EXPECT_GT(glm::dot(glm::normalize(glm::vec2(to.x, to.z)),
                     glm::vec2(ai.transform().forward().x, ai.transform().forward().z)),
            0.95f);
}

TEST_F(CombatTest, AFlankedTacticalAgentMovesToCoverThatSheltersItFromTheNewSide) {
  Box("Crate", {3, 0.6f, -4}, {2, 1.2f, 0.6f});
  Box("WestCrate", {-1, 0.6f, -2}, {0.6f, 1.2f, 2});
  CoverPoint& behind = Cover("Behind", {3, 0, -5}, 0);
  CoverPoint& west = Cover("West", {-2, 0, -2}, 90);
  AgentAI& ai = Agent({.at = {0, 0, -10}});
  ASSERT_TRUE(RunUntil(5, [&] { return ai.coverPhase() == AgentAI::CoverPhase::kHiding; }));
  ASSERT_EQ(ai.cover(), &behind);
  // The player goes round to the east, out of its view, and fires.
  player->transform().SetPosition({12, 0, -5});
  NoiseBoard::Of(engine).Emit({12, 1.5f, -5}, NoiseBoard::kGunshotRadius, {12, 0, -5}, player);
  ASSERT_TRUE(RunUntil(
      6, [&] { return ai.cover() == &west && ai.coverPhase() == AgentAI::CoverPhase::kHiding; }));
  EXPECT_EQ(ai.timesFlanked(), 1);
  EXPECT_EQ(behind.holder(), nullptr);
  EXPECT_LT(Flat(ai.transform().position(), west.position()), AgentAI::kArriveDistance);
}

TEST_F(CombatTest, ACoverPointOutOfReachOrHeldByAnotherIsPassedOverUntilItsHolderIsGone) {
  Box("Crate", {3, 0.6f, -4}, {2, 1.2f, 0.6f});
  Box("WestCrate", {-3, 0.6f, -4}, {2, 1.2f, 0.6f});
  Box("FarCrate", {3, 0.6f, -29}, {2, 1.2f, 0.6f});
  CoverPoint& east = Cover("East", {3, 0, -5}, 0);
  CoverPoint& west = Cover("West", {-3, 0, -5}, 0);
  CoverPoint& far = Cover("Far", {3, 0, -30}, 0);  // 18 to 19 m off, past their 15
  auto engage = [&](glm::vec3 at) -> AgentAI& {
    AgentAI& ai = Agent({.at = at});
    EXPECT_TRUE(RunUntil(2, [&] { return ai.engaged(); }));
    return ai;
  };
  AgentAI& first = engage({3, 0, -11});
  ASSERT_EQ(first.cover(), &east);
  AgentAI& second = engage({1, 0, -11});  // nearer the held point
  EXPECT_EQ(second.cover(), &west);
  // Both near points held, the free one out of reach: none.
  AgentAI& third = engage({-1, 0, -12});
  Seconds(1.5);
  EXPECT_EQ(third.cover(), nullptr);
  EXPECT_EQ(far.holder(), nullptr);
  // With its holder gone, a point is free for the next search.
  engine.DestroyNow(first.entity());
  EXPECT_TRUE(RunUntil(3, [&] { return third.cover() == &east; }));
  EXPECT_EQ(second.cover(), &west);
  EXPECT_EQ(far.holder(), nullptr);
}

TEST_F(CombatTest, WithoutCoverATacticalAgentStandsAndFires) {
  AgentAI& ai = Agent({.at = {0, 0, -10}});
  Frames(1);
  ASSERT_TRUE(ai.seesTarget());
  const glm::vec3 start = ai.transform().position();
  Seconds(2);
  EXPECT_EQ(ai.cover(), nullptr);
  EXPECT_LT(Flat(ai.transform().position(), start), 0.5f);
  EXPECT_GT(ai.gun()->shotsFired(), 2);
}

TEST_F(CombatTest, AnAgentThatLosesItsTargetForgetsItAndSearchesWhereItWas) {
  Box("Wall", {0, 1.5f, 0}, {30, 3, 0.5f});  // between them
  AgentAI& ai = Agent({.at = {0, 0, -10}, .idle = IdleBehaviour::kSearch});
  ai.forgetTime = 1;
  ai.searchRadius = 3;
  Frames(1);
  EXPECT_FALSE(ai.engaged());
  NoiseBoard::Of(engine).Emit({5, 1.5f, -6}, 40, {5, 0, -6});
  Frames(1);
  ASSERT_TRUE(ai.engaged());
  ASSERT_TRUE(RunUntil(3, [&] { return !ai.engaged(); }));
  // Idle again, it searches round the place of the noise.
  Seconds(4);
  EXPECT_LT(Flat(ai.transform().position(), {5, 0, -6}), 4.0f);
}

}  // namespace
}  // namespace sl::tactical_test
