/*
 * Turns each hit on the followed player into a mark on one of this object's arcs. Start collects
 * the arcs, one mark each, and subscribes to the player's hurt message; OnHurt then picks a mark
 * and fills it in. LateUpdate refreshes live marks through Show, which turns the arc by BearingOf,
 * fades it and retires it when its time is up.
 */
#include "platform/fps/damage_indicator.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/engine.h"

namespace sl {

SL_DEFINE_COMPONENT(DamageIndicator, Behaviour) {
  b.Field("player", &DamageIndicator::player);
  b.Field("camera", &DamageIndicator::camera);
  b.Field("fadeTime", &DamageIndicator::fadeTime).Above(0);
  b.Field("opacity", &DamageIndicator::opacity).Within(0, 1);
}

void DamageIndicator::Start() {
  for (UiArc* arc : entity().GetComponents<UiArc>()) {
    arc->SetEnabled(false);
    Mark& mark = marks_.emplace_back();
    mark.arc = Ref<UiArc>(arc);
  }
  if (!player) player = PlayerEvents::Local();
  if (!player) return;
  if (!camera) camera = player->entity().GetComponentInChildren<FirstPersonCamera>(true);
  // Kept apart from the player field, which may be set to another player later, so that OnDestroy
  // unsubscribes from the one the hook belongs to.
  followed_ = player;
  const Ref<DamageIndicator> self(this);
  hook_ = player->hurt.Subscribe([self](const DamageInfo& info) {
    if (self) self->OnHurt(info);
  });
}

void DamageIndicator::OnDestroy() {
  if (followed_) followed_->hurt.Unsubscribe(hook_);
}

float DamageIndicator::BearingOf(glm::vec3 point) const {
  if (!player) return 0;
  const Transform& view = camera ? camera->transform() : player->transform();
  glm::vec3 ahead = view.forward();
  ahead.y = 0;
  if (glm::length(ahead) < 1e-5f) {  // looking straight up or down: the view's top is ahead
    // Looking down, the view's up vector leans towards the heading; looking up, it leans backwards
    // and has to be negated.
    ahead = view.up() * (view.forward().y > 0 ? -1.0f : 1.0f);
    ahead.y = 0;
  }
  if (glm::length(ahead) < 1e-5f) return 0;
  ahead = glm::normalize(ahead);
  // The heading turned a quarter clockwise on the ground: ahead (0, 0, 1) gives right (1, 0, 0).
  const glm::vec3 right(ahead.z, 0, -ahead.x);
  glm::vec3 to = point - player->transform().position();
  to.y = 0;
  if (glm::length(to) < 1e-5f) return 0;
  const float degrees = glm::degrees(std::atan2(glm::dot(to, right), glm::dot(to, ahead)));
  // atan2 gives -180 to 180, so a point directly to the left comes out as -90 and is returned as
  // 270.
  return degrees < 0 ? degrees + 360 : degrees;
}

int DamageIndicator::showing() const {
  return static_cast<int>(
      std::count_if(marks_.begin(), marks_.end(), [](const Mark& m) { return m.live && m.arc; }));
}

void DamageIndicator::OnHurt(const DamageInfo& info) {
  // With no marks, the min_element fallback below would dereference the end iterator.
  if (marks_.empty() || !player) return;
  Mark fresh;
  if (info.source) {
    fresh.source = Ref<Entity>(info.source);
    fresh.sourced = true;
    fresh.from = info.source->transform().position();
  } else if (glm::length(info.direction) > 1e-5f) {
    // Direction is the way the damage travelled, so the origin lies against it: a hit along (0, 0,
    // 1) on a player at the origin is placed at (0, 0, -10).
    fresh.from = player->transform().position() - glm::normalize(info.direction) * 10.0f;
  } else {
    return;  // nowhere to point
  }
  Mark* slot = nullptr;
  if (fresh.sourced)
    for (Mark& m : marks_)
      if (m.live && m.sourced && m.source.get() == info.source) slot = &m;
  if (!slot)
    for (Mark& m : marks_)
      if (!m.live) {
        slot = &m;
        break;
      }
  if (!slot)
    slot = &*std::min_element(marks_.begin(), marks_.end(),
                              [](const Mark& a, const Mark& b) { return a.start < b.start; });
  // The arc belongs to the slot, so it is carried over before the whole mark is overwritten.
  fresh.arc = slot->arc;
  fresh.start = Engine::Get().time().time;
  fresh.live = true;
  *slot = fresh;
  Show(*slot);
}

void DamageIndicator::LateUpdate() {
  for (Mark& m : marks_)
    if (m.live) Show(m);
}

void DamageIndicator::Show(Mark& mark) {
  UiArc* arc = mark.arc.get();
  if (!arc) return;
  const double age = Engine::Get().time().time - mark.start;
  // Share of the time left, from 1 down to 0. With fadeTime 2 and an age of 1.35 it is 0.325,
  // which over 1 - kHeld (0.65) gives half of opacity below.
  const float left = fadeTime > 0 ? 1 - static_cast<float>(age / fadeTime) : 0;
  if (left <= 0) {
    mark.live = false;
    arc->SetEnabled(false);
    return;
  }
  // Copied on each refresh, so once the source is gone the mark keeps pointing at its last copied
  // position.
  if (mark.source) mark.from = mark.source->transform().position();
  arc->angle = BearingOf(mark.from);
  // Held at full for the first part of its time, so a glance finds it, then
  // fading out.
  arc->color.a = opacity * std::min(1.0f, left / (1 - kHeld));
  arc->SetEnabled(true);
}

}  // namespace sl
