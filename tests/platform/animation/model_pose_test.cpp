// Poses of a model: a clip sampled at a time (looping or held at its end),
// two poses blended, node and joint matrices, a node found by name at a clip
// time; and the animator's crossfade, which the drawing reads and the state
// machine never waits for.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "animation_test_util.h"
#include "platform/animation/model_pose.h"
#include "platform/render/model_file.h"
#include "support/model_fixture.h"
#include "support/temp_dir.h"

namespace sl::anim_test {
namespace {

::testing::AssertionResult Near(glm::vec3 got, glm::vec3 want, float slack = 1e-4f) {
  // The slack is an absolute distance, and a NaN in either vector makes the comparison false, so
  // it reports a failure.
  if (glm::length(got - want) <= slack) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << got.x << ", " << got.y << ", " << got.z << ") is not (" << want.x << ", "
         << want.y << ", " << want.z << ")";
}

// The puppet's muzzle with the arm turned by `degrees` about +z.
glm::vec3 MuzzleTurnedBy(float degrees) {
  // At rest the arm points along +x from the shoulder with the muzzle 0.5 out, so 0 degrees gives
  // (0.8, 1.4, 0) and 90 gives (0.3, 1.9, 0).
  const glm::vec3 shoulder(0.3f, 1.4f, 0);
  return shoulder +
         glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)) * glm::vec3(0.5f, 0, 0);
}

class ModelPoseTest : public ::testing::Test {
 protected:
  // Runs after the members are built, so the temporary folder already exists when the puppet is
  // written into it and read back. The clip pointers keep their null defaults until the lookups
  // here.
  ModelPoseTest() {
    test::WritePuppet(dir / "puppet.glb");
    model = ReadModelFile(dir / "puppet.glb");
    wave = model.FindClip("wave");
    idle = model.FindClip("idle");
  }
  // A matrix's fourth column is its translation, which is the node's origin in model space. The
  // matrices are computed afresh on each call, so the result follows whatever the pose was last
  // set to.
  glm::vec3 MuzzleOf(const ModelPose& pose) const {
    std::vector<glm::mat4> m;
    pose.ModelMatrices(m);
    return glm::vec3(m[static_cast<std::size_t>(model.FindNode("Muzzle"))][3]);
  }

  test::TempDir dir;
  ModelData model;
  const ModelClip* wave = nullptr;
  const ModelClip* idle = nullptr;
};

// Without looping, times outside the clip clamp to its first or last key, so -1 and 0.75 both give
// 0 degrees. With looping they wrap by the 0.5 s length: 1.125 becomes 0.125, hence 45 degrees,
// and -0.25 becomes 0.25, hence 90, so a negative time must wrap forwards.
TEST_F(ModelPoseTest, AClipIsSampledBetweenItsKeysLoopingOrHeldAtItsEnd) {
  ASSERT_TRUE(wave && idle);
  struct Case {
    double time;
    bool loop;
    float degrees;  // the arm's turn then
  };
  // wave: 0 degrees at 0, 90 at 0.25 s, 0 at its end, 0.5 s.
  const Case cases[] = {
      {0, false, 0},     {0.125, false, 45}, {0.25, false, 90}, {0.375, false, 45},
      {0.5, false, 0},   {0.75, false, 0},   {-1, false, 0},    {0.75, true, 90},
      {1.125, true, 45}, {-0.25, true, 90},
  };
  // One pose serves all the cases, so each sample has to replace the turn left by the case before.
  ModelPose pose(model);
  for (const Case& c : cases) {
    pose.Sample(*wave, c.time, c.loop);
    EXPECT_TRUE(Near(MuzzleOf(pose), MuzzleTurnedBy(c.degrees)))
        << "at " << c.time << (c.loop ? " looping" : "");
  }
  // Ties the helper's arithmetic to the fixture's own constants, so the cases above don't rest on
  // the helper alone.
  EXPECT_TRUE(Near(MuzzleTurnedBy(0), test::kPuppetMuzzleAtRest));
  EXPECT_TRUE(Near(MuzzleTurnedBy(90), test::kPuppetMuzzleRaised));
  // The last case left the arm at 90 degrees, so there is a turn for this to undo.
  pose.Rest();
  EXPECT_TRUE(Near(MuzzleOf(pose), test::kPuppetMuzzleAtRest));
}

TEST_F(ModelPoseTest, TwoPosesBlendByTheWeight) {
  ModelPose from(model), to(model);
  from.Sample(*idle, 0.3, true);  // the arm at rest
  to.Sample(*wave, 0.25, false);  // raised
  for (float w : {0.0f, 0.5f, 1.0f}) {
    // Blending changes the pose in place, so each weight starts from a fresh copy. Half way must
    // be a 45 degree turn at full arm's length; averaging the two muzzle positions would give
    // (0.55, 1.65, 0), nearer the shoulder, and fail.
    ModelPose mixed = from;
    mixed.Blend(to, w);
    EXPECT_TRUE(Near(MuzzleOf(mixed), MuzzleTurnedBy(90 * w))) << "weight " << w;
  }
}

TEST_F(ModelPoseTest, JointMatricesMoveTheSkinAsTheJointsMove) {
  ModelPose pose(model);
  std::vector<glm::mat4> nodes, joints;
  pose.ModelMatrices(nodes);
  // Joint matrices are worked out from the node matrices passed in, so those must be computed
  // first, and again after every change of pose.
  pose.JointMatrices(nodes, joints);
  ASSERT_EQ(joints.size(), 2u);
  for (const glm::mat4& j : joints)
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r)
        EXPECT_NEAR(j[c][r], c == r ? 1 : 0, 1e-5) << "the rest pose moves no vertex";
  pose.Sample(*wave, 0.25, false);
  pose.ModelMatrices(nodes);
  pose.JointMatrices(nodes, joints);
  // The arm's far end, weighted to the joint Arm, goes where the muzzle goes.
  const glm::vec3 tip(0.8f, 1.4f, 0);
  // Turning (0.8, 1.4, 0) by 90 degrees about the shoulder at (0.3, 1.4, 0) gives (0.3, 1.9, 0).
  EXPECT_TRUE(Near(glm::vec3(joints[1] * glm::vec4(tip, 1)), test::kPuppetMuzzleRaised));
  EXPECT_TRUE(Near(glm::vec3(joints[0] * glm::vec4(0, 1.2f, 0, 1)), {0, 1.2f, 0}))
      << "the torso stays";
}

// A null clip means the rest pose, a node the clip doesn't move stays where it rests, and an
// unknown name gives an empty result rather than a position.
TEST_F(ModelPoseTest, ANodeIsFoundByNameAtAClipTime) {
  EXPECT_TRUE(Near(*NodePositionAt(model, "Muzzle", wave, 0.25, false), test::kPuppetMuzzleRaised));
  EXPECT_TRUE(Near(*NodePositionAt(model, "Muzzle", nullptr, 0, false), test::kPuppetMuzzleAtRest));
  EXPECT_TRUE(Near(*NodePositionAt(model, "Hips", wave, 0.25, false), {0, 1, 0}));
  EXPECT_FALSE(NodePositionAt(model, "Tail", wave, 0.25, false));
}

// Idle is left by a 0.2 s fade or, for Snap, by none. Snap has no condition on its way out: it
// goes back to Idle once its clip has played through.
const char* const kWaver = R"({
  "parameters": [{"name": "Wave", "type": "bool"}, {"name": "Snap", "type": "trigger"}],
  "states": [
    {"name": "Idle", "clip": "idle", "length": 1, "loop": true,
     "transitions": [{"to": "Wave", "duration": 0.2, "conditions": [{"parameter": "Wave", "is": true}]},
                     {"to": "Snap", "duration": 0, "conditions": [{"parameter": "Snap"}]}]},
    {"name": "Wave", "clip": "wave", "length": 0.5, "loop": true,
     "transitions": [{"to": "Idle", "conditions": [{"parameter": "Wave", "is": false}]}]},
    {"name": "Snap", "clip": "wave", "length": 0.5, "transitions": [{"to": "Idle", "exitTime": 1}]}
  ]
})";

class CrossfadeTest : public ModelPoseTest {
 protected:
  CrossfadeTest() : controller(Controller(kWaver, "Waver")) {
    animator = engine.CreateEntity("Puppet").AddComponent<Animator>();
    animator->controller = controller.get();
  }
  // Builds the pose from the playback alone, so during a fade it shows the mix and not just the
  // current state.
  glm::vec3 DrawnMuzzle() const {
    ModelPose pose(model), scratch(model);
    PoseFromPlayback(animator->playback(), pose, scratch);
    return MuzzleOf(pose);
  }

  Engine engine;
  std::unique_ptr<AnimatorController> controller;
  Animator* animator = nullptr;
};

TEST_F(CrossfadeTest, TheStateChangesAtOnceWhileTheDrawingFadesOverTheDuration) {
  StepSeconds(engine, 0.5);
  EXPECT_EQ(animator->playback().previous, nullptr) << "no fade before a transition";
  EXPECT_FLOAT_EQ(animator->playback().fade, 1);
  // Taken before the transition, since afterwards the state time belongs to Wave.
  const double idle_time = animator->stateTime();
  animator->SetBool("Wave", true);
  StepFrames(engine, 3);  // the transition is taken in the first
  const AnimatorPlayback p = animator->playback();
  EXPECT_EQ(animator->currentStateName(), "Wave") << "the state machine does not wait";
  ASSERT_NE(p.previous, nullptr);
  EXPECT_EQ(p.previous->name, "Idle");
  EXPECT_EQ(p.state->name, "Wave");
  // The frame that takes the transition already counts towards the fade and the new state's time,
  // hence three frames and not two.
  EXPECT_NEAR(p.fade, 3 * kFrame / 0.2, 1e-4);
  EXPECT_NEAR(p.time, 3 * kFrame, 1e-9);
  EXPECT_NEAR(p.previousTime, idle_time + 3 * kFrame, 1e-9)
      << "the clip left plays on while it fades out";
  // Drawn between the two clips by the fade.
  const float wave_degrees = static_cast<float>(90 * (3 * kFrame) / 0.25);
  // Idle leaves the arm at 0 degrees, so the mixed turn is simply Wave's turn times the fade.
  EXPECT_TRUE(Near(DrawnMuzzle(), MuzzleTurnedBy(wave_degrees * p.fade), 2e-3f));
  StepSeconds(engine, 0.2);
  EXPECT_EQ(animator->playback().previous, nullptr) << "over after its duration";
  EXPECT_FLOAT_EQ(animator->playback().fade, 1);
  EXPECT_TRUE(
      Near(DrawnMuzzle(), *NodePositionAt(model, "Muzzle", wave, animator->stateTime(), true)));
}

TEST_F(CrossfadeTest, NoFadeForADurationOf0NorForPlay) {
  animator->SetTrigger("Snap");
  StepFrames(engine, 1);
  EXPECT_EQ(animator->currentStateName(), "Snap");
  EXPECT_EQ(animator->playback().previous, nullptr);
  // Snap ends after 0.5 s, which leaves Idle about 0.1 s into its fade, so the previous state is
  // still set.
  StepSeconds(engine, 0.6);  // back to Idle, fading (0.15 s by default)
  ASSERT_EQ(animator->currentStateName(), "Idle");
  ASSERT_NE(animator->playback().previous, nullptr);
  EXPECT_EQ(animator->playback().previous->name, "Snap");
  // Called in the middle of a fade, so it must drop the one under way as well as start none, and
  // without waiting for a step.
  animator->Play("Wave");
  EXPECT_EQ(animator->playback().previous, nullptr) << "Play switches at once";
  EXPECT_EQ(animator->playback().state->name, "Wave");
}

TEST_F(CrossfadeTest, AStateWhoseClipTheModelLacksIsDrawnAtRest) {
  auto other =
      Controller(R"({"states": [{"name": "Fly", "clip": "fly", "length": 1, "loop": true}]})");
  // Swapped in before the first step, so no pose from the fixture's controller is involved.
  animator->controller = other.get();
  StepSeconds(engine, 0.3);
  EXPECT_TRUE(Near(DrawnMuzzle(), test::kPuppetMuzzleAtRest));
}

TEST(DrivingAnimatorTest, IsOnTheObjectOrItsNearestAncestor) {
  Engine engine;
  Entity& top = engine.CreateEntity("Top");
  Entity& middle = engine.CreateEntity("Middle", &top);
  Entity& mesh = engine.CreateEntity("Mesh", &middle);
  EXPECT_EQ(DrivingAnimator(mesh), nullptr);
  // Animators are added from the farthest object inwards, so each new one must take over from the
  // one found before.
  Animator* far = top.AddComponent<Animator>();
  EXPECT_EQ(DrivingAnimator(mesh), far);
  Animator* near = middle.AddComponent<Animator>();
  EXPECT_EQ(DrivingAnimator(mesh), near);
  Animator* own = mesh.AddComponent<Animator>();
  EXPECT_EQ(DrivingAnimator(mesh), own);
}

}  // namespace
}  // namespace sl::anim_test
