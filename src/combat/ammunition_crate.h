#pragma once
// An ammunition crate lying in a level: walking into it gives every firearm
// the player carries `clips` more spare clips, and the crate is gone. The
// knife needs none, and the grenade throw takes none: grenades are the
// profile's stock, bought in the shop. The levels whose casts would take more
// rounds than a player who misses one shot in three has carry one
// (docs/levels.md).

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace sl {
class Collider;
class Weapon;
}  // namespace sl

namespace game {

class AmmunitionCrate : public sl::Behaviour {
  SL_COMPONENT(AmmunitionCrate, sl::Behaviour)
  int clips = 2;  // spare clips given to each firearm [Limits: >= 0]

  void OnTriggerEnter(sl::Collider& other) override;
  // Whether a crate fills this weapon: any but the knife and the grenade throw.
  static bool TakesClips(const sl::Weapon& weapon);
};

}  // namespace game
