#pragma once
// The player's first-person view. It sits on a child of the player object;
// pitch turns the view, yaw the view about the vertical axis. It owns the
// view's field of view (passed to the Camera on the same object) and the
// shake of the player's ground-stomp message. Whatever narrows the view while
// the player zooms, the field of view the zoom began with comes back when the
// zoom activity stops.

#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/fps/player_events.h"

namespace sl {

class FirstPersonCamera : public Behaviour {
  SL_COMPONENT(FirstPersonCamera, Behaviour)
  // Degrees of downward pitch a stomp of intensity 1 kicks the view by.
  float stompShakeDegrees = 2;
  // Seconds of game time the kick takes to settle.
  float stompShakeTime = 0.3f;

  // Subscribes to the ground stomp and the zoom of the PlayerEvents on this
  // object or a parent.
  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

  // Degrees: x pitch (down positive), y yaw.
  void SetEulerAngles(glm::vec2 pitch_yaw);
  glm::vec2 eulerAngles() const { return angles_; }

  // Vertical, in degrees; also written to the Camera on the same object when there is one.
  void SetFieldOfView(float degrees);
  float fieldOfView() const { return field_of_view_; }

  // A kick that recovers linearly; a new stomp replaces a running one.
  void GroundStomp(float intensity);
  // Degrees of pitch the shake adds at this moment.
  float shakeOffset() const;

 private:
  void Apply();

  glm::vec2 angles_{0, 0};
  float field_of_view_ = 60;
  Ref<PlayerEvents> events_;
  std::uint32_t stomp_subscription_ = 0;
  CallbackList<void()>::Id zoom_start_ = 0, zoom_stop_ = 0;
  float unzoomed_field_of_view_ = 60;
  float stomp_amplitude_ = 0;
  double stomp_start_ = 0;
};

}  // namespace sl
