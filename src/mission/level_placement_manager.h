#pragma once
// Switches on the chosen level's object set and owns the two counts that
// decide completion: enemies still to kill and bombs still to set off.

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "profile/user_stats_holder.h"

namespace game {

class LevelPlacementManager : public sl::Behaviour {
  SL_COMPONENT(LevelPlacementManager, sl::Behaviour)
  static constexpr sl::OpName kShowMissionCompleteScreen{"ShowMissionCompleteScreen"};
  // Seconds between both counts reaching zero and the mission complete screen.
  static constexpr double kCompleteDelay = 7;

  sl::Ref<UserStatsHolder> mainMenuData;
  std::vector<int> EnemiesInlevel;  // entry n - 1 for level n
  int remainingEnemy = 0;
  std::vector<int> bombInLevel;
  int remainingBomb = 0;
  sl::Ref<sl::Entity> missionCompleteScreenObject;

  void Start() override;
  void Update() override;
  void ShowMissionCompleteScreen();
};

}  // namespace game
