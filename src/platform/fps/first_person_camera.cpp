/*
 * Combines the look angles with a decaying stomp shake into the object's local rotation, and hands
 * the field of view to the Camera. Rotation is written only in Apply, which SetEulerAngles,
 * GroundStomp and LateUpdate go through, so the shake never leaks into angles_.
 */
#include "platform/fps/first_person_camera.h"

#include "platform/core/engine.h"
#include "platform/render/camera.h"

namespace sl {

SL_DEFINE_COMPONENT(FirstPersonCamera, Behaviour) {
  b.Field("stompShakeDegrees", &FirstPersonCamera::stompShakeDegrees);
  b.Field("stompShakeTime", &FirstPersonCamera::stompShakeTime).Above(0);
  // Passed on to the Camera, so it keeps the Camera's limits.
  b.Property("fieldOfView", &FirstPersonCamera::fieldOfView, &FirstPersonCamera::SetFieldOfView)
      .Above(0)
      .Below(180);
}

void FirstPersonCamera::Awake() {
  if (Camera* camera = entity().GetComponent<Camera>()) camera->fieldOfView = field_of_view_;
  // The climb stops at the nearest PlayerEvents; without one the view still turns but hears no
  // stomps or zooms.
  for (Entity* e = &entity(); e && !events_; e = e->parent())
    events_ = e->GetComponent<PlayerEvents>();
  if (!events_) return;
  stomp_subscription_ =
      events_->groundStomp.Subscribe([this](float intensity) { GroundStomp(intensity); });
  // Whatever narrows the view must do so after this callback, or the narrowed value is what comes
  // back on stop.
  zoom_start_ = events_->zoom.onStart.Add([this] { unzoomed_field_of_view_ = field_of_view_; });
  zoom_stop_ = events_->zoom.onStop.Add([this] { SetFieldOfView(unzoomed_field_of_view_); });
}

void FirstPersonCamera::OnDestroy() {
  if (!events_) return;
  events_->groundStomp.Unsubscribe(stomp_subscription_);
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
  // A 2 degree kick over 0.3 seconds still adds 1 degree after 0.15.
  return stomp_amplitude_ * static_cast<float>(1 - t / stompShakeTime);
}

void FirstPersonCamera::LateUpdate() {
  if (stomp_amplitude_ == 0) return;
  Apply();
  // Cleared only after Apply has written the unshaken pitch; clearing it earlier would leave the
  // last tilt in place.
  if (shakeOffset() == 0) stomp_amplitude_ = 0;
}

void FirstPersonCamera::Apply() {
  transform().SetLocalEulerAngles(glm::vec3(angles_.x + shakeOffset(), angles_.y, 0));
}

}  // namespace sl
