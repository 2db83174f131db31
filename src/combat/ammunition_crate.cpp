/*
 * Gives spare clips to what the player carries when the player's collider enters the trigger, then
 * switches the crate's object off. If no weapon set is found for that collider, the crate stays
 * active and can still be taken later.
 */
#include "combat/ammunition_crate.h"

#include "combat/game_crosshair.h"
#include "mission/game_player_input.h"
#include "platform/core/entity.h"
#include "platform/fps/weapon.h"
#include "platform/fps/weapon_set.h"
#include "platform/physics/collider.h"

namespace game {

SL_DEFINE_COMPONENT(AmmunitionCrate, sl::Behaviour) {
  b.Field("clips", &AmmunitionCrate::clips).AtLeast(0);
}

bool AmmunitionCrate::TakesClips(const sl::Weapon& weapon) {
  const std::string& name = weapon.weaponName();
  return name != GameCrosshair::kKnife && name != GamePlayerInput::kGrenadeThrow;
}

void AmmunitionCrate::OnTriggerEnter(sl::Collider& other) {
  if (!other.entity().CompareTag("Player")) return;
  sl::WeaponSet* set = other.entity().GetComponentInParent<sl::WeaponSet>();
  if (!set) return;
  // Weapon numbers run from 1 up to and including the count; a number without a weapon is skipped.
  for (int i = 1; i <= static_cast<int>(set->weaponCount()); ++i)
    if (sl::Weapon* weapon = set->WeaponAt(i); weapon && TakesClips(*weapon))
      weapon->clips += clips;
  // Switched off, the crate cannot be emptied twice.
  entity().SetActive(false);
}

}  // namespace game
