/*
 * Turns the ground stomps, hits and zooms of a PlayerEvents into changes of the view. Each shake
 * is stored as an amplitude and a start time, and its size is worked out afresh from game time
 * whenever it is asked for. LateUpdate applies the running shakes and zeroes an amplitude once its
 * shake has run out. The aim stays in angles_, apart from both shakes, so kicks never add up in
 * it.
 */
#include "platform/fps/first_person_camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/engine.h"
#include "platform/render/camera.h"

namespace sl {

SL_DEFINE_COMPONENT(FirstPersonCamera, Behaviour) {
  b.Field("stompShakeDegrees", &FirstPersonCamera::stompShakeDegrees);
  b.Field("stompShakeTime", &FirstPersonCamera::stompShakeTime).Above(0);
  b.Field("hurtShakeDegrees", &FirstPersonCamera::hurtShakeDegrees);
  b.Field("hurtShakeFullDamage", &FirstPersonCamera::hurtShakeFullDamage).Above(0);
  b.Field("hurtShakeTime", &FirstPersonCamera::hurtShakeTime).Above(0);
  b.Field("hurtShakeFrequency", &FirstPersonCamera::hurtShakeFrequency).AtLeast(0);
  // Passed on to the Camera, so it keeps the Camera's limits.
  b.Property("fieldOfView", &FirstPersonCamera::fieldOfView, &FirstPersonCamera::SetFieldOfView)
      .Above(0)
      .Below(180);
}

void FirstPersonCamera::Awake() {
  if (Camera* camera = entity().GetComponent<Camera>()) camera->fieldOfView = field_of_view_;
  // Takes the nearest PlayerEvents going up from this object; with none found, shakes still work
  // through direct calls.
  for (Entity* e = &entity(); e && !events_; e = e->parent())
    events_ = e->GetComponent<PlayerEvents>();
  if (!events_) return;
  stomp_subscription_ =
      events_->groundStomp.Subscribe([this](float intensity) { GroundStomp(intensity); });
  hurt_subscription_ = events_->hurt.Subscribe([this](const DamageInfo& info) {
    if (hurtShakeFullDamage > 0) HurtShake(info.amount / hurtShakeFullDamage);
  });
  // Saved at each zoom start, so a field of view set during the zoom lasts only until it stops.
  zoom_start_ = events_->zoom.onStart.Add([this] { unzoomed_field_of_view_ = field_of_view_; });
  zoom_stop_ = events_->zoom.onStop.Add([this] { SetFieldOfView(unzoomed_field_of_view_); });
}

// The callbacks capture a bare this, so they have to come off before the component is gone.
void FirstPersonCamera::OnDestroy() {
  if (!events_) return;
  events_->groundStomp.Unsubscribe(stomp_subscription_);
  events_->hurt.Unsubscribe(hurt_subscription_);
  events_->zoom.onStart.Remove(zoom_start_);
  events_->zoom.onStop.Remove(zoom_stop_);
}

void FirstPersonCamera::SetEulerAngles(glm::vec2 pitch_yaw) {
  angles_ = pitch_yaw;
  Apply();
}

void FirstPersonCamera::SetFieldOfView(float degrees) {
  field_of_view_ = degrees;
  if (Camera* camera = entity().GetComponent<Camera>()) camera->fieldOfView = degrees;
}

void FirstPersonCamera::GroundStomp(float intensity) {
  stomp_amplitude_ = stompShakeDegrees * intensity;
  stomp_start_ = Engine::Get().time().time;
  Apply();
}

float FirstPersonCamera::shakeOffset() const {
  if (stomp_amplitude_ == 0 || stompShakeTime <= 0) return 0;
  const double t = Engine::Get().time().time - stomp_start_;
  if (t >= stompShakeTime) return 0;
  // With amplitude 2 and 0.3 seconds, the kick is down to 1 degree after 0.15 seconds.
  return stomp_amplitude_ * static_cast<float>(1 - t / stompShakeTime);
}

void FirstPersonCamera::HurtShake(float intensity) {
  // Written as a negation so that NaN is turned away too.
  if (!(intensity > 0)) return;
  // With the defaults, 5 damage gives 0.2, raised to 0.25: a swing of 0.3 degrees.
  const float amplitude = hurtShakeDegrees * std::clamp(intensity, 0.25f, 1.0f);
  // A hit during a shake restarts it, never weaker than what was left.
  hurt_amplitude_ = std::max(amplitude, glm::length(hurtShake()));
  hurt_start_ = Engine::Get().time().time;
}

glm::vec2 FirstPersonCamera::hurtShake() const {
  if (hurt_amplitude_ == 0 || !(hurtShakeTime > 0)) return {0, 0};
  const double t = Engine::Get().time().time - hurt_start_;
  if (t >= hurtShakeTime) return {0, 0};
  const float left = 1 - static_cast<float>(t / hurtShakeTime);
  // Squared, so it drops fast at first: halfway through, a quarter of the amplitude is left.
  const float swing = hurt_amplitude_ * left * left;
  const float phase = 2 * glm::pi<float>() * hurtShakeFrequency * static_cast<float>(t);
  // Starts at its widest, in pitch more than in yaw, the two out of step.
  return {swing * std::cos(phase), swing * 0.7f * std::sin(phase * 1.3f)};
}

void FirstPersonCamera::LateUpdate() {
  if (hurt_amplitude_ != 0) {
    const glm::vec2 shake = hurtShake();
    DrawShake(shake);
    // Cleared only after the zero turn is drawn; otherwise the cameras would keep their last tilt.
    if (shake == glm::vec2(0, 0)) hurt_amplitude_ = 0;
  }
  if (stomp_amplitude_ == 0) return;
  // Runs before the amplitude is cleared, so the last frame writes the unshaken angles back.
  Apply();
  if (shakeOffset() == 0) stomp_amplitude_ = 0;
}

void FirstPersonCamera::DrawShake(glm::vec2 pitch_yaw) {
  const glm::quat turn = Transform::RotationFromEuler(glm::vec3(pitch_yaw.x, pitch_yaw.y, 0));
  for (Camera* camera : entity().GetComponentsInChildren<Camera>(true)) camera->drawnTurn = turn;
}

void FirstPersonCamera::Apply() {
  transform().SetLocalEulerAngles(glm::vec3(angles_.x + shakeOffset(), angles_.y, 0));
}

}  // namespace sl
