#include "mission/level_placement_manager.h"

#include <algorithm>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/object_budget.h"

namespace game {

SL_DEFINE_COMPONENT(LevelPlacementManager, sl::Behaviour) {
  b.Field("mainMenuData", &LevelPlacementManager::mainMenuData);
  // Counts of a level's objects, which the game counts down one by one: no
  // level holds more than a scene may build.
  b.Field("EnemiesInlevel", &LevelPlacementManager::EnemiesInlevel).Within(0, sl::kMaxBuiltObjects);
  b.Field("remainingEnemy", &LevelPlacementManager::remainingEnemy).Within(0, sl::kMaxBuiltObjects);
  b.Field("bombInLevel", &LevelPlacementManager::bombInLevel).Within(0, sl::kMaxBuiltObjects);
  b.Field("remainingBomb", &LevelPlacementManager::remainingBomb).Within(0, sl::kMaxBuiltObjects);
  b.Field("missionCompleteScreenObject", &LevelPlacementManager::missionCompleteScreenObject);
  b.Operation(LevelPlacementManager::kShowMissionCompleteScreen,
              &LevelPlacementManager::ShowMissionCompleteScreen);
}

void LevelPlacementManager::Start() {
  sl::Engine& engine = sl::Engine::Get();
  sl::Entity* holder = engine.FindWithTag("MainDataHolder");
  mainMenuData = holder ? holder->GetComponent<UserStatsHolder>() : nullptr;
  // A level scene opened without the menu (straight from a script, or as the
  // first scene) has no choice holder, and a stored or scripted level number
  // may be anything: neither may stop the game, so the level is left unplaced
  // (no set on, the scene's counts as they are) and the log says why.
  if (!mainMenuData) {
    engine.log().Write("LevelPlacementManager: no choice holder (MainDataHolder), no level placed");
    return;
  }
  // The scene provides a child and a table entry per level; the level number
  // comes from the menu (or the next-level button).
  const int n = mainMenuData->selectedLevelID;
  const std::size_t levels = std::min(EnemiesInlevel.size(), bombInLevel.size());
  if (n < 1 || static_cast<std::size_t>(n) > levels) {
    engine.log().Write("LevelPlacementManager: level " + std::to_string(n) +
                       " is not in the level tables (1 to " + std::to_string(levels) +
                       "), no level placed");
    return;
  }
  const std::size_t index = static_cast<std::size_t>(n) - 1;
  if (sl::Entity* set = entity().child(index)) set->SetActive(true);
  remainingEnemy = EnemiesInlevel[index];
  remainingBomb = bombInLevel[index];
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
