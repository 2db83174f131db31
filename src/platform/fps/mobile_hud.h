#pragma once
// The mobile HUD: each frame it shows the watched player's values (ammo in
// the clip, spare clips, health, the wielded weapon's name) in its labels and
// holds a failure screen the game can show. The game formats the labels, or
// adds its own, by deriving and overriding the label hooks. With no player to
// watch it leaves every label as it is.

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/fps/player_events.h"
#include "platform/ui/label.h"

namespace sl {

class MobileHud : public Behaviour {
  SL_COMPONENT(MobileHud, Behaviour)
  // Any of these may be unset; an unset label is skipped.
  Ref<Label> ammoLabel;    // rounds in the clip and spare clips
  Ref<Label> healthLabel;  // the player's health
  Ref<Label> weaponLabel;  // the wielded weapon's name
  // Hidden when the HUD is created; shown only through ShowFailureScreen().
  Ref<Entity> failureScreen;
  // The player shown; the local player (PlayerEvents::Local()) while unset.
  Ref<PlayerEvents> player;

  void Awake() override;
  // Late, so the labels show the values after every component's frame work.
  void LateUpdate() override;

  // Null when no player is set and there is no local player.
  PlayerEvents* watched() const;

  void ShowFailureScreen();
  void HideFailureScreen();
  bool failureScreenShown() const;

 protected:
  // Runs every frame in which there is a player to show. The default writes
  // the three labels through the Format hooks; an override may call it and
  // then change or add labels, or replace it entirely.
  virtual void UpdateLabels(PlayerEvents& shown);
  // Default "12/3": rounds in the clip, "/", spare clips.
  virtual std::string FormatAmmo(int ammo, int clips) const;
  // Default: the health cut to a whole number toward zero, negatives as "0".
  virtual std::string FormatHealth(float health) const;
  // Default: the name as is ("" while no weapon is wielded).
  virtual std::string FormatWeapon(const std::string& name) const;
};

}  // namespace sl
