// Aiming by the gyroscope: which way the view turns, how far, and when.

#include "platform/input/gyro_aim.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace sl {
namespace {

TEST(GyroAim, TurnsTheViewByTheAngleTheDeviceTurnedWhenItsSettingSays) {
  struct Case {
    GyroMode mode;
    float sensitivity;
    glm::vec3 rates;  // radians per second
    bool zoomed;
    glm::vec2 degrees;  // over half a second: pitch (down positive), yaw (right positive)
  };
  const float half_radian = 28.6479f;  // degrees in half a radian
  const Case cases[] = {
      {GyroMode::kAlways, 1, {0, -1, 0}, false, {0, half_radian}},      // turned right
      {GyroMode::kAlways, 1, {1, 0, 0}, false, {-half_radian, 0}},      // far edge up: look up
      {GyroMode::kAlways, 2, {0, 1, 0}, false, {0, -2 * half_radian}},  // twice as far
      {GyroMode::kAlways, 1, {0, 0, 3}, false, {0, 0}},                 // roll turns nothing
      {GyroMode::kAlways, 1, {0.005f, -0.005f, 0}, false, {0, 0}},      // drift
      {GyroMode::kZoomed, 1, {0, -1, 0}, false, {0, 0}},
      {GyroMode::kZoomed, 1, {0, -1, 0}, true, {0, half_radian}},
      {GyroMode::kOff, 1, {0, -1, 0}, true, {0, 0}},
  };
  for (const Case& c : cases) {
    GyroAim aim(c.mode, c.sensitivity);
    aim.Sample(c.rates);
    const glm::vec2 turn = aim.Turn(0.5, c.zoomed);
    EXPECT_NEAR(turn.x, c.degrees.x, 1e-3) << GyroModeName(c.mode);
    EXPECT_NEAR(turn.y, c.degrees.y, 1e-3) << GyroModeName(c.mode);
    aim.Forget();
    EXPECT_EQ(aim.Turn(0.5, c.zoomed), glm::vec2(0)) << "let go of, it turns nothing";
  }
}

TEST(GyroAim, ModesByNameAndSensitivityLimits) {
  for (GyroMode m : {GyroMode::kOff, GyroMode::kZoomed, GyroMode::kAlways})
    EXPECT_EQ(GyroModeFromName(GyroModeName(m)), m);
  EXPECT_FALSE(GyroModeFromName("sometimes"));
  EXPECT_FALSE(GyroModeFromName("Zoomed"));
  GyroAim aim;
  EXPECT_EQ(aim.mode(), GyroMode::kZoomed);
  for (float bad : {0.0f, 0.04f, 10.5f, -1.0f})
    EXPECT_THROW(aim.SetSensitivity(bad), std::invalid_argument);
  aim.SetSensitivity(10);
  EXPECT_EQ(aim.sensitivity(), 10);
}

}  // namespace
}  // namespace sl
