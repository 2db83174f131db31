#pragma once
// Publishes the name of the weapon in the player's hand for other components
// (instance.activeWeaponName), read from the player once a frame: the value is
// at most one frame old.

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/fps/player_events.h"

namespace game {

class ToGetActiveWeaponStatus : public sl::Behaviour {
  SL_COMPONENT(ToGetActiveWeaponStatus, sl::Behaviour)
  static inline sl::Ref<ToGetActiveWeaponStatus> instance;
  // The player event handler on the object of the last instance created.
  static inline sl::Ref<sl::PlayerEvents> m_Player;

  std::string activeWeaponName;
  std::string currentWeapon;

  void Awake() override;
  void Update() override;
};

}  // namespace game
