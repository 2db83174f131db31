#pragma once
// What the HUD says about the weapon in hand: its display name on the weapon
// label and its picture on the weapon icon, both the weapon's own
// (Weapon::displayName, Weapon::icon), and where the weapon switching's
// stepping starts from: its index is set to the item id of the weapon in
// hand, so the next and previous buttons step on from what the player holds
// whichever way it came to hand (a slot button, the scroller, the panel, the
// grenade's return).
//
// It follows the weapon in hand, never a request: a change the player refuses
// (one already under way, a reload) leaves everything naming the weapon still
// held, and a change shows once it is complete. It writes late in the frame,
// after every hook that may have written the label or the icon at a request,
// so no other name ever reaches the screen. While a change is under way the
// stepping index is the weapon switching's own.

#include "combat/swtiching_weapons_script.h"
#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/fps/player_events.h"
#include "platform/ui/image.h"
#include "platform/ui/rich_text.h"

namespace game {

class WeaponReadout : public sl::Behaviour {
  SL_COMPONENT(WeaponReadout, sl::Behaviour)
  // The local player while unset; its WeaponSet is on the same object.
  sl::Ref<sl::PlayerEvents> player;
  sl::Ref<sl::RichText> weaponName;
  sl::Ref<sl::Image> weaponIcon;
  // Optional: whose stepping index follows the weapon in hand.
  sl::Ref<SwtichingWeaponsScript> switching;

  void LateUpdate() override;
};

}  // namespace game
