// PanWM tilts its object towards the pointer's place on the screen, smoothed,
// within its largest angles, and keeps the world roll at 0.

#include <gtest/gtest.h>

#include "frontend/pan_wm.h"
#include "frontend/rotation_checks.h"
#include "platform/core/engine.h"
#include "platform/input/input_system.h"

namespace game::frontend_test {
namespace {

constexpr double kDt = 1.0 / 60;
constexpr int kWidth = 1000;
constexpr int kHeight = 500;
// (11/12)^600 of the start offset is left: nothing a float shows.
constexpr int kSettleFrames = 600;

class PanTest : public ::testing::Test {
 protected:
  PanTest() { input.SetScreenSize(kWidth, kHeight); }
  void Frame() { engine.Step(kDt); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  PanWM& Pan(sl::Entity& e) { return *e.AddComponent<PanWM>(); }

  sl::Engine engine;
  sl::InputSystem& input = sl::InputSystem::Of(engine);
};

TEST_F(PanTest, DefaultsAreTheGivenOnesAndTheFirstRunTakesItsOwnPlace) {
  sl::Entity& e = engine.CreateEntity("Background");
  e.transform().SetLocalRotation(Euler(10, 20, 0));
  PanWM& pan = Pan(e);
  EXPECT_EQ(pan.degrees, glm::vec2(5, 3));
  EXPECT_FLOAT_EQ(pan.range, 1);
  EXPECT_EQ(pan.mRot, glm::vec2(0, 0));
  pan.mTrans = &engine.CreateEntity("Elsewhere");
  Frame();
  EXPECT_EQ(pan.mTrans.get(), &e);
  EXPECT_TRUE(SameRotation(pan.mStart, Euler(10, 20, 0), 1e-3f));
  EXPECT_TRUE(SameRotation(e.transform().localRotation(), Euler(10, 20, 0), 1e-3f))
      << "a pointer at the centre tilts nothing";
}

struct TiltCase {
  float range;
  glm::vec2 pointer;  // pixels on the 1000 x 500 screen
  float pitch;        // settled Euler x, degrees
  float yaw;          // settled Euler y, degrees
  float range_after;
};

class PanTiltTest : public PanTest, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(PanTiltTest, SettlesOnTheTiltOfThePointersOffset) {
  const TiltCase& c = GetParam();
  sl::Entity& e = engine.CreateEntity("Background");
  PanWM& pan = Pan(e);
  pan.range = c.range;
  input.PointerMove(c.pointer);
  Frames(kSettleFrames);
  EXPECT_TRUE(SameRotation(e.transform().localRotation(), Euler(c.pitch, c.yaw, 0), 1e-3f));
  EXPECT_FLOAT_EQ(pan.range, c.range_after);
}

INSTANTIATE_TEST_SUITE_P(
    Pointer, PanTiltTest,
    ::testing::Values(
        // The edges, at the default range: the largest angles.
        TiltCase{1, {1000, 250}, 0, 5, 1}, TiltCase{1, {0, 250}, 0, -5, 1},
        TiltCase{1, {500, 500}, -3, 0, 1}, TiltCase{1, {500, 0}, 3, 0, 1},
        TiltCase{1, {750, 375}, -1.5f, 2.5f, 1},
        // Range 0.5: the largest tilt halfway between the centre and the edge,
        // and no further beyond it.
        TiltCase{0.5f, {750, 250}, 0, 5, 0.5f}, TiltCase{0.5f, {1000, 250}, 0, 5, 0.5f},
        TiltCase{0.5f, {625, 250}, 0, 2.5f, 0.5f}, TiltCase{0.5f, {500, 375}, -3, 0, 0.5f},
        // Range 0 (or below) behaves as, and becomes, 0.1.
        TiltCase{0, {525, 250}, 0, 2.5f, 0.1f}, TiltCase{0.1f, {525, 250}, 0, 2.5f, 0.1f},
        TiltCase{-2, {500, 237.5f}, 1.5f, 0, 0.1f}));

TEST_F(PanTest, TheOffsetFollowsThePointerByAFifthOfASecondsShareEachFrame) {
  sl::Entity& e = engine.CreateEntity("Background");
  PanWM& pan = Pan(e);
  input.PointerMove({1000, 0});
  Frame();
  // Lerp factor 1/60 × 5 = 1/12 of the way to (1, -1).
  EXPECT_NEAR(pan.mRot.x, 1.0f / 12, 1e-6f);
  EXPECT_NEAR(pan.mRot.y, -1.0f / 12, 1e-6f);
  EXPECT_TRUE(SameRotation(e.transform().localRotation(), Euler(3.0f / 12, 5.0f / 12, 0), 1e-3f));
  Frame();
  const float second = 1.0f / 12 + (11.0f / 12) / 12;
  EXPECT_NEAR(pan.mRot.x, second, 1e-6f);
  // Back to the centre: it eases back the same way.
  input.PointerMove({500, 250});
  Frame();
  EXPECT_NEAR(pan.mRot.x, second * 11 / 12, 1e-6f);
}

TEST_F(PanTest, TheLerpFactorFollowsGameTimeAndNeverOvershoots) {
  sl::Entity& e = engine.CreateEntity("Background");
  PanWM& pan = Pan(e);
  input.PointerMove({1000, 250});
  engine.time().timeScale = 0;
  Frames(3);
  EXPECT_EQ(pan.mRot, glm::vec2(0, 0)) << "still while time stands still";
  // 1/60 s × 30 is half a second of game time: a factor of 2.5, taken as 1.
  engine.time().timeScale = 30;
  Frame();
  EXPECT_FLOAT_EQ(pan.mRot.x, 1);
  EXPECT_TRUE(SameRotation(e.transform().localRotation(), Euler(0, 5, 0), 1e-3f));
}

TEST_F(PanTest, TiltsFromItsStartRotationAndKeepsTheWorldRollAtZero) {
  sl::Entity& stand = engine.CreateEntity("Stand");
  stand.transform().SetLocalRotation(Euler(0, 30, 25));
  sl::Entity& e = engine.CreateEntity("Background", &stand);
  const glm::quat start = Euler(10, 20, 15);
  e.transform().SetLocalRotation(start);
  Pan(e);
  input.PointerMove({1000, 500});
  for (int frames : {1, kSettleFrames}) {
    Frames(frames);
    EXPECT_NEAR(AngleApart(e.transform().eulerAngles().z, 0), 0, 1e-3f);
  }
  // The settled tilt on the start rotation, seen in the world, without roll.
  const glm::vec3 tilted =
      sl::Transform::EulerFromRotation(stand.transform().rotation() * start * Euler(-3, 5, 0));
  EXPECT_TRUE(SameRotation(e.transform().rotation(), Euler(tilted.x, tilted.y, 0), 1e-2f));
  EXPECT_NEAR(glm::distance(e.transform().position(), glm::vec3(0)), 0, 1e-5f);
}

}  // namespace
}  // namespace game::frontend_test
