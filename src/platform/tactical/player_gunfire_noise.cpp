/*
 * Infers shots by comparing weapon and ammo with the values stored last frame; a drop from 30 to
 * 27 in one frame makes one noise, not three.
 */
#include "platform/tactical/player_gunfire_noise.h"

#include "platform/core/engine.h"

namespace sl {

SL_DEFINE_COMPONENT(PlayerGunfireNoise, Behaviour) {
  b.Field("radius", &PlayerGunfireNoise::radius);
}

void PlayerGunfireNoise::Awake() {
  events_ = entity().GetComponent<PlayerEvents>();
}

void PlayerGunfireNoise::Update() {
  if (!events_) return;
  const int weapon = events_->currentWeaponIndex.Get();
  const int ammo = events_->ammo.Get();
  // Changing to a weapon with fewer rounds is no shot, and an index of 0 or below makes no noise.
  if (weapon == last_weapon_ && weapon > 0 && ammo < last_ammo_) {
    ++shots_;
    const glm::vec3 at = transform().position();
    NoiseBoard::Current().Emit(at, radius, at, &entity());
  }
  last_weapon_ = weapon;
  last_ammo_ = ammo;
}

}  // namespace sl
