#pragma once
// A weapon button of the loadout that offers its weapon only while the
// profile owns it. Each time it is shown (the loadout opens, after a visit to
// the shop) it looks the weapon up: a weapon not owned is locked, its button
// takes no press, so the weapon never reaches a slot, and its lock icon
// shows; an owned one is offered, its lock hidden.
//
// The button's first child keeps the label the loadout reads, the weapon name
// the level selects the weapon by ("4AssaultRifle"); the player reads the
// weapon's display name, which this shows in `caption`.

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/ui/text.h"

namespace game {

class OwnedWeaponButton : public sl::Behaviour {
  SL_COMPONENT(OwnedWeaponButton, sl::Behaviour)
  int itemID = 0;             // the shop's item id of the weapon [Limits: 0 to 7]
  std::string displayName;    // the weapon's name as the player reads it
  sl::Ref<sl::Text> caption;  // shows displayName
  sl::Ref<sl::Entity> lockIcon;

  void Awake() override;
  void OnEnable() override;

  // Locks or offers the button by what the profile owns now.
  void Refresh();
  bool owned() const;
  // The weapon name the loadout reads from the button: its first child's
  // rich-text label; empty without one.
  std::string weaponName() const;
};

}  // namespace game
