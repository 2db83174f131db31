#pragma once
// The player's first-person view. It sits on a child of the player object;
// pitch turns the view, yaw the view about the vertical axis. It owns the
// view's field of view (passed to the Camera on the same object), the shake
// of the player's ground-stomp message and the shake of the player's hurt
// message. Whatever narrows the view while the player zooms, the field of
// view the zoom began with comes back when the zoom activity stops.
//
// The stomp kicks the view itself (the aim goes with it). The hurt shake is
// drawn only: it turns the picture of every Camera on this object and under
// it (Camera::drawnTurn), never this object's rotation, so the aim, the
// bullets and the state hash do not see it. It shakes in pitch and yaw at
// hurtShakeFrequency, dying away over hurtShakeTime; a new hit restarts it at
// the larger of the two amplitudes.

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
  // Degrees the hurt shake swings by for a hit of hurtShakeFullDamage or more;
  // a smaller hit swings by its share, and at least a quarter of it.
  float hurtShakeDegrees = 1.2f;
  float hurtShakeFullDamage = 25;  // [Limits: > 0]
  float hurtShakeTime = 0.35f;     // seconds of game time [Limits: > 0]
  float hurtShakeFrequency = 9;    // swings a second [Limits: >= 0]

  // Subscribes to the ground stomp, the hurt and the zoom of the PlayerEvents
  // on this object or a parent.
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

  // A drawn shake of `intensity` (1 = hurtShakeDegrees), see above.
  void HurtShake(float intensity);
  // Degrees the hurt shake turns the picture by at this moment: x pitch
  // (down positive), y yaw.
  glm::vec2 hurtShake() const;

 private:
  void Apply();
  void DrawShake(glm::vec2 pitch_yaw);

  glm::vec2 angles_{0, 0};
  float field_of_view_ = 60;
  Ref<PlayerEvents> events_;
  std::uint32_t stomp_subscription_ = 0;
  PlayerMessage<const DamageInfo&>::Id hurt_subscription_ = 0;
  CallbackList<void()>::Id zoom_start_ = 0, zoom_stop_ = 0;
  float unzoomed_field_of_view_ = 60;
  float stomp_amplitude_ = 0;
  double stomp_start_ = 0;
  float hurt_amplitude_ = 0;
  double hurt_start_ = 0;
};

}  // namespace sl
