#pragma once
// The choice holder: carries the player's choices from the menu into a level
// and back. Lives across scene loads; a later copy destroys itself.

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/core/ref.h"

namespace game {

class UserStatsHolder : public sl::Behaviour {
  SL_COMPONENT(UserStatsHolder, sl::Behaviour)
  static inline sl::Ref<UserStatsHolder> Instance;

  std::string selectedWeaponOneName;
  std::string selectedWeaponTwoName;
  int selectedEnvID = 0;    // 1 Pool, 2 Turren, 3 Forest; 0 until chosen
  int selectedLevelID = 0;  // 1-based; 0 until chosen

  void Awake() override;
};

}  // namespace game
