#include "objectives/bomb_icon_holder_script.h"

#include <limits>

#include "platform/core/engine.h"
#include "platform/core/object_budget.h"

namespace game {

SL_DEFINE_COMPONENT(BombIconHolderScript, sl::Behaviour) {
  b.Field("bombIcons", &BombIconHolderScript::bombIcons);
  // Bombs to plant per level, a count of the level's objects (as the level
  // placement's tables).
  b.Field("bombPlantationInLevel", &BombIconHolderScript::bombPlantationInLevel)
      .Within(0, sl::kMaxBuiltObjects);
  b.Field("mainMenuData", &BombIconHolderScript::mainMenuData);
  b.Field("SelectedLevel", &BombIconHolderScript::SelectedLevel);
}

namespace {

void Show(const std::vector<sl::Ref<sl::Entity>>& icons, std::size_t index) {
  if (index < icons.size() && icons[index]) icons[index]->SetActive(true);
}

}  // namespace

void BombIconHolderScript::Start() {
  sl::Entity* holder = sl::Engine::Get().FindWithTag("MainDataHolder");
  mainMenuData = holder ? holder->GetComponent<UserStatsHolder>() : nullptr;
  if (!mainMenuData) return;
  const int level = mainMenuData->selectedLevelID;
  // The lowest level number has no number below it to store; it is no level.
  if (level == std::numeric_limits<int>::min()) return;
  SelectedLevel = level - 1;
  // A level the table does not hold plants nothing, like any value but 1 or 2.
  if (SelectedLevel < 0 || static_cast<std::size_t>(SelectedLevel) >= bombPlantationInLevel.size())
    return;
  switch (bombPlantationInLevel[static_cast<std::size_t>(SelectedLevel)]) {
    case 1:
      // A one-bomb level uses the second icon, the one its plant hides.
      Show(bombIcons, 1);
      break;
    case 2:
      Show(bombIcons, 0);
      Show(bombIcons, 1);
      break;
    default:
      break;
  }
}

}  // namespace game
