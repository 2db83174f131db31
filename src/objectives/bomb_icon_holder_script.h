#pragma once
// The HUD's bomb icons: one per bomb still to plant in the chosen level.

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "profile/user_stats_holder.h"

namespace game {

class BombIconHolderScript : public sl::Behaviour {
  SL_COMPONENT(BombIconHolderScript, sl::Behaviour)
  std::vector<sl::Ref<sl::Entity>> bombIcons;  // two icons: index 0 and index 1
  // Bombs to plant, entry n - 1 for level n: 1 or 2; any other value (0 in a
  // level without bombs) shows no icon.
  std::vector<int> bombPlantationInLevel;
  sl::Ref<UserStatsHolder> mainMenuData;  // found when it first runs
  int SelectedLevel = 0;                  // the level number minus one, stored when it first runs

  void Start() override;
};

}  // namespace game
