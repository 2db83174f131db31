#include "platform/fps/weapon_view_model.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/core/engine.h"
#include "platform/core/entity.h"

namespace sl {
namespace {

// A turn of the view from one frame to the next, in degrees: yaw keeps
// counting past a full turn, so a step across 180 degrees is the short way round.
float ShortTurn(float degrees) {
  return degrees - 360.0f * std::round(degrees / 360.0f);
}

}  // namespace

SL_DEFINE_COMPONENT(WeaponViewModel, Behaviour) {
  b.RequiresComponent<Animator>();
  b.Field("pivot", &WeaponViewModel::pivot).Within(-1, 1);
  b.Field("swayPerDegree", &WeaponViewModel::swayPerDegree).Within(0, 1);
  b.Field("swayMaxDegrees", &WeaponViewModel::swayMaxDegrees).Within(0, 30);
  b.Field("swayReturnTime", &WeaponViewModel::swayReturnTime).Above(0).AtMost(2);
  b.Field("swayShift", &WeaponViewModel::swayShift).Within(0, 0.01);
  b.Field("kickBack", &WeaponViewModel::kickBack).Within(0, 0.1);
  b.Field("kickUp", &WeaponViewModel::kickUp).Within(0, 0.05);
  b.Field("kickDegrees", &WeaponViewModel::kickDegrees).Within(0, 20);
  // A kick lasting longer than a fast weapon's shot would pile up into a climb.
  b.Field("kickRecoverTime", &WeaponViewModel::kickRecoverTime).Above(0).AtMost(0.5);
  // A few millimetres to two centimetres: more and the sights swing off the aim.
  b.Field("bobAmplitude", &WeaponViewModel::bobAmplitude).Within(0, 0.02);
  b.Field("bobFullSpeed", &WeaponViewModel::bobFullSpeed).Above(0);
  b.Field("bobStride", &WeaponViewModel::bobStride).Above(0);
  b.Field("bobFadeTime", &WeaponViewModel::bobFadeTime).Above(0).AtMost(2);
}

void WeaponViewModel::Awake() {
  animator_ = entity().GetComponent<Animator>();
  weapon_ = entity().GetComponentInParent<Weapon>();
  for (Entity* e = &entity(); e && !events_; e = e->parent())
    events_ = e->GetComponent<PlayerEvents>();
  // The player's view: under the player object, beside the weapons.
  if (events_) view_ = events_->entity().GetComponentInChildren<FirstPersonCamera>();
  rest_position_ = transform().localPosition();
  rest_rotation_ = transform().localRotation();
  Subscribe();
}

void WeaponViewModel::OnDestroy() {
  Unsubscribe();
}

void WeaponViewModel::Subscribe() {
  if (weapon_) shot_ = weapon_->shotListeners.Add([this] { OnShot(); });
  if (!events_) return;
  reload_start_ = events_->reload.onStart.Add([this] { OnReloadStart(); });
  reload_stop_ = events_->reload.onStop.Add([this] { OnReloadStop(); });
  zoom_start_ = events_->zoom.onStart.Add([this] { SetHidden(true); });
  zoom_stop_ = events_->zoom.onStop.Add([this] { SetHidden(false); });
}

void WeaponViewModel::Unsubscribe() {
  if (weapon_) weapon_->shotListeners.Remove(shot_);
  if (!events_) return;
  events_->reload.onStart.Remove(reload_start_);
  events_->reload.onStop.Remove(reload_stop_);
  events_->zoom.onStart.Remove(zoom_start_);
  events_->zoom.onStop.Remove(zoom_stop_);
}

void WeaponViewModel::OnEnable() {
  // Into the hand: it comes up from below, settled, with nothing of the last
  // time it was held.
  have_last_ = false;
  sway_ = glm::vec2(0);
  kick_at_ = -1;
  bob_weight_ = 0;
  SetHidden(events_ && events_->zoom.active());
  Play(kDraw);
  Place();
}

void WeaponViewModel::Play(const char* state) {
  if (animator_) animator_->Play(state);
}

void WeaponViewModel::OnShot() {
  if (!isActiveAndEnabled()) return;
  kick_at_ = Engine::Get().time().time;
  Play(kFire);
}

// The weapon set reloads the weapon in hand, and only that one is active.
void WeaponViewModel::OnReloadStart() {
  if (isActiveAndEnabled()) Play(kReload);
}

void WeaponViewModel::OnReloadStop() {
  if (isActiveAndEnabled() && animator_ && animator_->IsInState(kReload)) Play(kIdle);
}

void WeaponViewModel::SetHidden(bool hidden) {
  if (hidden == hidden_) return;
  hidden_ = hidden;
  if (hidden) {
    for (Renderer* r : entity().GetComponentsInChildren<Renderer>(true))
      if (r->enabled()) {
        r->SetEnabled(false);
        hid_.emplace_back(r);
      }
  } else {
    for (const Ref<Renderer>& r : hid_)
      if (r) r->SetEnabled(true);
    hid_.clear();
  }
}

float WeaponViewModel::kick() const {
  if (kick_at_ < 0) return 0;
  const double t = (kick_now_ - kick_at_) / kickRecoverTime;
  if (!(t < 1)) return 0;
  const float left = static_cast<float>(1 - std::max(0.0, t));
  return left * left;
}

glm::vec2 WeaponViewModel::bob() const {
  return bobAmplitude * bob_weight_ * glm::vec2(std::sin(bob_phase_), std::sin(2 * bob_phase_));
}

void WeaponViewModel::LateUpdate() {
  const Time& time = Engine::Get().time();
  kick_now_ = time.time;
  Advance(time.deltaTime);
  Place();
}

void WeaponViewModel::Advance(double dt) {
  const glm::vec2 angles = view_ ? view_->eulerAngles() : glm::vec2(0);
  const glm::vec3 player = events_ ? events_->transform().position() : glm::vec3(0);
  if (!have_last_) {
    have_last_ = true;
    last_angles_ = angles;
    last_player_ = player;
    return;
  }
  if (!(dt > 0)) return;  // paused: everything holds still
  const auto seconds = static_cast<float>(dt);

  const glm::vec2 turn(angles.x - last_angles_.x, ShortTurn(angles.y - last_angles_.y));
  last_angles_ = angles;
  sway_ = glm::clamp(sway_ - turn * swayPerDegree, -swayMaxDegrees, swayMaxDegrees);
  sway_ *= std::exp(-seconds / swayReturnTime);

  const glm::vec2 walked(player.x - last_player_.x, player.z - last_player_.z);
  last_player_ = player;
  // A jump of the player's place (put at a level's start) is no walk: it
  // counts no further than a walk at full speed goes in the frame.
  const float distance = std::min(glm::length(walked), bobFullSpeed * seconds);
  const float target = distance / (bobFullSpeed * seconds);
  const float fade = seconds / bobFadeTime;
  bob_weight_ = target > bob_weight_ ? std::min(target, bob_weight_ + fade)
                                     : std::max(target, bob_weight_ - fade);
  bob_phase_ =
      std::fmod(bob_phase_ + 2 * glm::pi<float>() * distance / bobStride, 2 * glm::pi<float>());
}

void WeaponViewModel::Place() {
  const float k = kick();
  const glm::vec2 b = bob();
  offset_position_ =
      glm::vec3(sway_.y * swayShift + b.x, -sway_.x * swayShift + b.y + kickUp * k, -kickBack * k);
  offset_rotation_ = Transform::RotationFromEuler(glm::vec3(sway_.x - kickDegrees * k, sway_.y, 0));
  // Turned about the pivot, then moved, in the rest pose's space.
  const glm::vec3 position =
      rest_position_ + rest_rotation_ * (pivot + offset_position_ - offset_rotation_ * pivot);
  const glm::quat rotation = rest_rotation_ * offset_rotation_;
  if (view_) {
    const Transform& eye = view_->transform();
    const glm::quat turn = eye.rotation();
    transform().SetPositionAndRotation(eye.position() + turn * position, turn * rotation);
  } else {
    transform().SetLocalPosition(position);
    transform().SetLocalRotation(rotation);
  }
}

}  // namespace sl
