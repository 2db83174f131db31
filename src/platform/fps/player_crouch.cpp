/*
 * Lowers the view and shrinks the body's box while the player's crouch activity lasts. Awake
 * measures the standing values and hooks the activity's start and stop, which both lead to Crouch.
 * That changes the box at once and sets crouched_, and Update then moves the view a step each
 * frame towards the height the flag selects.
 */
#include "platform/fps/player_crouch.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"

namespace sl {

SL_DEFINE_COMPONENT(PlayerCrouch, Behaviour) {
  b.Field("view", &PlayerCrouch::view);
  b.Field("body", &PlayerCrouch::body);
  b.Field("crouchedEyeHeight", &PlayerCrouch::crouchedEyeHeight).AtLeast(0);
  b.Field("crouchedBodyHeight", &PlayerCrouch::crouchedBodyHeight).Above(0);
  b.Field("transitionTime", &PlayerCrouch::transitionTime).AtLeast(0);
}

void PlayerCrouch::Awake() {
  if (!view) view = entity().GetComponentInChildren<FirstPersonCamera>(true);
  if (!body) body = entity().GetComponent<BoxCollider>();
  if (view) standing_eye_ = view->transform().localPosition().y;
  if (body) {
    standing_size_ = body->size();
    standing_center_ = body->center();
  }
  events_ = entity().GetComponent<PlayerEvents>();
  if (!events_) return;
  // The hooks hold a Ref and test it, so a call that comes after the component is gone does
  // nothing.
  const Ref<PlayerCrouch> self(this);
  start_hook_ = events_->crouch.onStart.Add([self] {
    if (self) self->Crouch(true);
  });
  stop_hook_ = events_->crouch.onStop.Add([self] {
    if (self) self->Crouch(false);
  });
}

void PlayerCrouch::OnDestroy() {
  if (!events_) return;
  events_->crouch.onStart.Remove(start_hook_);
  events_->crouch.onStop.Remove(stop_hook_);
}

void PlayerCrouch::Crouch(bool down) {
  crouched_ = down;
  // Without a transition the view jumps here, in the callback, and does not wait for the next
  // Update.
  if (transitionTime <= 0) PlaceView(down ? crouchedEyeHeight : standing_eye_);
  if (!body) return;
  if (!down) {
    body->SetSize(standing_size_);
    body->SetCenter(standing_center_);
    return;
  }
  // A standing box 1.8 high centred at 0.9 has its foot at 0; crouched to 1.1, its centre moves to
  // 0.55.
  const float foot = standing_center_.y - standing_size_.y / 2;
  body->SetSize({standing_size_.x, crouchedBodyHeight, standing_size_.z});
  body->SetCenter({standing_center_.x, foot + crouchedBodyHeight / 2, standing_center_.z});
}

void PlayerCrouch::Update() {
  if (!view) return;
  const float target = crouched_ ? crouchedEyeHeight : standing_eye_;
  const float at = view->transform().localPosition().y;
  if (at == target) return;
  // The whole way between standing and crouched takes transitionTime.
  const float way = std::abs(standing_eye_ - crouchedEyeHeight);
  // With equal heights the step below would be 0, and a view moved elsewhere would never get back.
  if (transitionTime <= 0 || way <= 0) {
    PlaceView(target);
    return;
  }
  // From 1.6 to 1.0 in 0.15 seconds, a frame of 0.02 seconds moves 0.08. The clamp below lands
  // exactly on the target, which the equality test above relies on.
  const float step = way * static_cast<float>(Engine::Get().time().deltaTime) / transitionTime;
  PlaceView(at < target ? std::min(target, at + step) : std::max(target, at - step));
}

void PlayerCrouch::PlaceView(float height) {
  if (!view) return;
  glm::vec3 p = view->transform().localPosition();
  p.y = height;
  view->transform().SetLocalPosition(p);
}

}  // namespace sl
