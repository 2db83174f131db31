#pragma once
// The player's damage handler: its health is the player's health value, each
// hit that takes health is told on the player's `hurt` message, and death
// starts the player's dead activity instead of deactivating the player.

#include "platform/fps/damage_handler.h"
#include "platform/fps/player_events.h"

namespace sl {

class PlayerDamageHandler : public DamageHandler {
  SL_COMPONENT(PlayerDamageHandler, DamageHandler)
  void Awake() override;
  void OnDestroy() override;
  // The death sound, then the dead activity; the player object stays active.
  void Die() override;

  PlayerEvents* events() const { return events_.get(); }

 protected:
  void OnDamaged(const DamageInfo& info) override;

 private:
  Ref<PlayerEvents> events_;  // on the same object, found when created
};

}  // namespace sl
