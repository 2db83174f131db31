#include "mission/level_placement_manager.h"

#include "platform/core/engine.h"

namespace game {

SL_DEFINE_COMPONENT(LevelPlacementManager, sl::Behaviour) {
  b.Field("mainMenuData", &LevelPlacementManager::mainMenuData);
  b.Field("EnemiesInlevel", &LevelPlacementManager::EnemiesInlevel);
  b.Field("remainingEnemy", &LevelPlacementManager::remainingEnemy);
  b.Field("bombInLevel", &LevelPlacementManager::bombInLevel);
  b.Field("remainingBomb", &LevelPlacementManager::remainingBomb);
  b.Field("missionCompleteScreenObject", &LevelPlacementManager::missionCompleteScreenObject);
  b.Operation(LevelPlacementManager::kShowMissionCompleteScreen,
              &LevelPlacementManager::ShowMissionCompleteScreen);
}

void LevelPlacementManager::Start() {
  sl::Entity* holder = sl::Engine::Get().FindWithTag("MainDataHolder");
  mainMenuData = holder ? holder->GetComponent<UserStatsHolder>() : nullptr;
  // The scene provides a child and a table entry per level; the level number
  // comes from the menu (or the next-level button).
  const int n = mainMenuData->selectedLevelID;
  const std::size_t index = static_cast<std::size_t>(n - 1);
  if (sl::Entity* set = entity().child(index)) set->SetActive(true);
  remainingEnemy = EnemiesInlevel.at(index);
  remainingBomb = bombInLevel.at(index);
}

void LevelPlacementManager::Update() {
  // Asked anew every frame while both stay at zero; a count below zero never
  // completes the mission from here.
  if (remainingEnemy == 0 && remainingBomb == 0)
    ScheduleCall(kShowMissionCompleteScreen, kCompleteDelay);
}

void LevelPlacementManager::ShowMissionCompleteScreen() {
  if (missionCompleteScreenObject && !missionCompleteScreenObject->activeSelf())
    missionCompleteScreenObject->SetActive(true);
}

}  // namespace game
