/*
 * Connects the damage handler to the PlayerEvents on the same object; without one, damage still
 * counts but is not reported.
 */
#include "platform/fps/player_damage_handler.h"

#include "platform/core/entity.h"

namespace sl {

SL_DEFINE_COMPONENT(PlayerDamageHandler, DamageHandler) {}

void PlayerDamageHandler::Awake() {
  DamageHandler::Awake();
  events_ = entity().GetComponent<PlayerEvents>();
  // Reads health at each call, so no copy can go stale; OnDestroy unbinds it because it captures
  // this.
  if (events_) events_->health.Bind([this] { return health; });
}

void PlayerDamageHandler::OnDestroy() {
  if (events_) events_->health.Unbind();
}

void PlayerDamageHandler::OnDamaged(const DamageInfo& info) {
  if (events_) events_->hurt.Send(info);
}

void PlayerDamageHandler::Die() {
  if (audioSource && deathSound) audioSource->PlayOneShot(deathSound, 1);
  if (events_) events_->dead.TryStart();
}

}  // namespace sl
