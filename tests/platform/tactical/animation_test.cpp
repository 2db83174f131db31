// The animation component: the animator's bools follow what the agent does,
// a shot sets "Shoot", and switched off it leaves the animator as it was.

#include <gtest/gtest.h>

#include "platform/tactical/noise_board.h"
#include "tactical_test_agents.h"

namespace sl::tactical_test {
namespace {

class AgentAnimationTest : public TacticalWorld {};

TEST_F(AgentAnimationTest, BoolsFollowWalkingRunningHidingAndFighting) {
  Box("Wall", {0, 1.5f, 0}, {60, 3, 0.5f});  // the player out of sight
  AgentAI& ai = Agent({.at = {0, 0, -10}, .idle = IdleBehaviour::kWander});
  ai.walkSpeed = 1.5f;
  ai.runSpeed = 5;
  Animator& animator = AnimatorOf(ai);
  ASSERT_TRUE(RunUntil(3, [&] { return animator.GetBool("Walk"); }));
  EXPECT_FALSE(animator.GetBool("Run"));
  EXPECT_FALSE(animator.GetBool("Aim"));
  // A shot heard: it runs there, aiming.
  NoiseBoard::Of(engine).Emit({8, 1.5f, -10}, 40, {8, 0, -10});
  ASSERT_TRUE(RunUntil(2, [&] { return animator.GetBool("Run"); }));
  EXPECT_FALSE(animator.GetBool("Walk"));
  EXPECT_TRUE(animator.GetBool("Aim"));
  EXPECT_EQ(animator.GetBool("Crouch"), ai.crouched());
}

TEST_F(AgentAnimationTest, SwitchedOffItLeavesTheAnimatorAsItWas) {
  AgentAI& ai = Agent({.at = {0, 0, -10}});
  Animator& animator = AnimatorOf(ai);
  auto* animation = ai.entity().GetComponent<AgentAnimation>();
  Frames(2);
  ASSERT_TRUE(animator.GetBool("Aim"));  // it sees the player
  animation->SetEnabled(false);
  player->transform().SetPosition({0, 0, -40});  // behind it, out of reach
  ai.forgetTime = 0.5f;
  ASSERT_TRUE(RunUntil(3, [&] { return !ai.engaged(); }));
  Frames(2);
  EXPECT_TRUE(animator.GetBool("Aim"));
  animator.ResetTrigger("Shoot");
  animation->Shot();
  EXPECT_FALSE(animator.GetBool("Shoot"));
  animation->SetEnabled(true);
  Frames(1);
  EXPECT_FALSE(animator.GetBool("Aim"));
}

}  // namespace
}  // namespace sl::tactical_test
