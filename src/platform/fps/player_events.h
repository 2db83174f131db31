#pragma once
// The player's event handler: the activities the player can be in, the
// one-off attempts, the values other components publish and the messages
// about the player. Components of the player and the HUD meet here instead of
// knowing each other: the weapon set answers the weapon attempts and vetoes
// attacks without ammo, the input component only tries to start activities.

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/fps/damage_info.h"
#include "platform/fps/player_activity.h"
#include "platform/fps/player_attempt.h"
#include "platform/fps/player_message.h"
#include "platform/fps/player_value.h"
#include "platform/physics/raycast_hit.h"

namespace sl {

class PlayerEvents : public Behaviour {
  SL_COMPONENT(PlayerEvents, Behaviour)
  // The local player's handler: the last one created that is still alive and enabled.
  static PlayerEvents* Local();

  void Awake() override;
  void OnDestroy() override;

  PlayerActivity<> jump{"Jump"};
  PlayerActivity<> crouch{"Crouch"};
  PlayerActivity<> attack{"Attack"};
  PlayerActivity<> reload{"Reload"};
  PlayerActivity<> zoom{"Zoom"};
  // Started with a weapon index (1-based position in the weapon list, 0 = no
  // weapon); it stops at the moment the weapon change completes.
  PlayerActivity<int> setWeapon{"SetWeapon"};
  PlayerActivity<> dead{"Dead"};

  PlayerAttempt<> previousWeapon;
  PlayerAttempt<> nextWeapon;

  PlayerValue<std::string> currentWeaponName;  // "" while no weapon is wielded
  PlayerValue<int> currentWeaponIndex;         // 1-based; 0 = none
  PlayerValue<float> health;
  PlayerValue<int> ammo;   // rounds in the wielded weapon's clip
  PlayerValue<int> clips;  // the wielded weapon's spare clips

  // Intensity 1 is a normal shake; the camera scales its shake by it.
  PlayerMessage<float> groundStomp;
  // A shot of rounds leaves one of the player's weapons, before its rounds
  // fly (a thrown projectile is no shot).
  PlayerMessage<> shot;
  // One of the player's rounds struck something with health left (a damage
  // handler on the hit object or above it), after its damage step; each
  // round of a shot reports its own.
  PlayerMessage<const RaycastHit&> roundHit;
  // The player's damage handler took health, with the hit's facts (its
  // source and direction where the hit knew them), before its death, if any.
  PlayerMessage<const DamageInfo&> hurt;
};

}  // namespace sl
