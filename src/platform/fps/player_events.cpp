/*
 * Tracks the most recently woken player events component as the local player.
 */
#include "platform/fps/player_events.h"

namespace sl {
namespace {
Ref<PlayerEvents>& LocalPlayer() {
  static Ref<PlayerEvents> player;
  return player;
}
}  // namespace

SL_DEFINE_COMPONENT(PlayerEvents, Behaviour) {}

PlayerEvents* PlayerEvents::Local() {
  PlayerEvents* p = LocalPlayer().get();
  return p && p->isActiveAndEnabled() ? p : nullptr;
}

void PlayerEvents::Awake() {
  LocalPlayer() = Ref<PlayerEvents>(this);
}

void PlayerEvents::OnDestroy() {
  // Clears the reference only if a later player has not already replaced it.
  if (LocalPlayer().get() == this) LocalPlayer() = nullptr;
}

}  // namespace sl
