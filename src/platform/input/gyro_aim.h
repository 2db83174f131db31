#pragma once
// Aiming by turning the device in the hands: a game controller's gyroscope on
// the desktop, the phone's own on Android. Both report angular velocity in
// radians per second about the device's axes, counter-clockwise positive (x:
// pitch, the far edge up; y: yaw, to the left; z: roll, unused), so one path
// serves both: the platform feeds samples, and each frame the view turns by
// the angle the device turned, times the sensitivity.
//
// Whether it turns is a setting: only while the scope is zoomed (where small
// corrections matter and the player holds still), always, or never. A rate
// below kDeadZone is the sensor's drift, not the player, and turns nothing.

#include <optional>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace sl {

enum class GyroMode { kOff, kZoomed, kAlways };

// "off", "zoomed", "always"; nothing for another word.
std::optional<GyroMode> GyroModeFromName(std::string_view name);
std::string_view GyroModeName(GyroMode mode);

class GyroAim {
 public:
  static constexpr float kMinSensitivity = 0.05f;
  static constexpr float kMaxSensitivity = 10;
  static constexpr float kDeadZone = 0.01f;  // radians per second

  GyroAim(GyroMode mode = GyroMode::kZoomed, float sensitivity = 1);

  GyroMode mode() const { return mode_; }
  float sensitivity() const { return sensitivity_; }
  void SetMode(GyroMode mode) { mode_ = mode; }
  // Throws std::invalid_argument outside kMinSensitivity..kMaxSensitivity.
  void SetSensitivity(float sensitivity);

  // The latest reading, held until the next (sensors report at their own rate).
  void Sample(glm::vec3 radians_per_second) { rate_ = radians_per_second; }
  // The device was let go of or put away: it turns nothing until sampled again.
  void Forget() { rate_ = glm::vec3(0); }
  // Whether the view follows the device now.
  bool Active(bool zoomed) const;
  // Degrees to turn the view over `seconds`, as the first-person camera counts
  // them: x pitch (down positive), y yaw (right positive). Zero while inactive.
  glm::vec2 Turn(double seconds, bool zoomed) const;

 private:
  GyroMode mode_;
  float sensitivity_ = 1;
  glm::vec3 rate_{0};
};

}  // namespace sl
