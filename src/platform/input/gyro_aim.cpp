/*
 * Converts the last sampled angular rate into a pitch and yaw step for one frame, gated by mode
 * and zoom. Turn leaves the stored rate untouched, so the view keeps turning on each call until
 * Sample or Forget replaces it. The mode names map both ways, and matching is case-sensitive.
 */
#include "platform/input/gyro_aim.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/trigonometric.hpp>

namespace sl {

std::optional<GyroMode> GyroModeFromName(std::string_view name) {
  if (name == "off") return GyroMode::kOff;
  if (name == "zoomed") return GyroMode::kZoomed;
  if (name == "always") return GyroMode::kAlways;
  return std::nullopt;
}

std::string_view GyroModeName(GyroMode mode) {
  switch (mode) {
    case GyroMode::kOff:
      return "off";
    case GyroMode::kZoomed:
      return "zoomed";
    case GyroMode::kAlways:
      return "always";
  }
  return "off";
}

GyroAim::GyroAim(GyroMode mode, float sensitivity) : mode_(mode) {
  SetSensitivity(sensitivity);
}

void GyroAim::SetSensitivity(float sensitivity) {
  // Negated so that NaN, which fails both comparisons, throws too; the old value then stays.
  if (!(sensitivity >= kMinSensitivity && sensitivity <= kMaxSensitivity))
    throw std::invalid_argument("a gyro sensitivity is from 0.05 to 10, got " +
                                std::to_string(sensitivity));
  sensitivity_ = sensitivity;
}

bool GyroAim::Active(bool zoomed) const {
  return mode_ == GyroMode::kAlways || (mode_ == GyroMode::kZoomed && zoomed);
}

glm::vec2 GyroAim::Turn(double seconds, bool zoomed) const {
  if (!Active(zoomed) || !(seconds > 0)) return {0, 0};
  // Cut per axis, without subtracting the threshold: 0.009 gives 0, 0.01 passes whole.
  auto live = [](float rate) { return std::abs(rate) < kDeadZone ? 0.0f : rate; };
  // At sensitivity 2, 1 rad/s about x for 0.01 s gives a pitch of about -1.15 degrees.
  const float k = sensitivity_ * static_cast<float>(seconds);
  // The far edge up (x counter-clockwise) looks up, which lowers the camera's
  // pitch; a turn to the left (y counter-clockwise) lowers its yaw.
  return {-glm::degrees(live(rate_.x)) * k, -glm::degrees(live(rate_.y)) * k};
}

}  // namespace sl
