/*
 * Brings the level buttons in line with saved progress. Each enabling locks the whole list first
 * and then opens its first entries, so a panel reopened for another environment keeps nothing from
 * the one before. The environment is read from the main menu's tempEnvID, which therefore has to
 * be set before this panel is enabled.
 */
#include "frontend/level_selection_script.h"

#include <algorithm>
#include <string>

#include "audio/mm_sound_handler.h"
#include "frontend/environments.h"
#include "frontend/main_menu_manager.h"
#include "platform/core/engine.h"
#include "platform/store/store_registry.h"
#include "platform/ui/button.h"

namespace game {

SL_DEFINE_COMPONENT(LevelSelectionScript, sl::Behaviour) {
  b.Field("levelButtons", &LevelSelectionScript::levelButtons);
  b.Field("clickedEnvID", &LevelSelectionScript::clickedEnvID);
  b.Operation("LockLevels", &LevelSelectionScript::LockLevels);
  b.Operation("SetUnLockingStatus", &LevelSelectionScript::SetUnLockingStatus);
}

namespace {

void SetLocked(sl::Entity& level, bool locked) {
  // The button and the overlay are handled separately, so a level lacking one still gets the
  // other's change.
  if (auto* button = level.GetComponent<sl::Button>()) button->interactable = !locked;
  if (sl::Entity* overlay = level.child(0)) overlay->SetActive(locked);
}

}  // namespace

void LevelSelectionScript::Awake() {
  Instance = sl::Ref<LevelSelectionScript>(this);
}

void LevelSelectionScript::OnEnable() {
  LockLevels();
  if (MMSoundHandler* sound = MMSoundHandler::Instance.get()) sound->TriggerLSSound();
  const MainMenuManager* menu = MainMenuManager::Instance.get();
  clickedEnvID = menu ? menu->tempEnvID : environments::kNone;
  sl::Engine::Get().log().Write(std::to_string(clickedEnvID) + " ID");
  SetUnLockingStatus(clickedEnvID);
}

void LevelSelectionScript::LockLevels() {
  for (const sl::Ref<sl::Entity>& level : levelButtons)
    if (level) SetLocked(*level, true);
}

void LevelSelectionScript::SetUnLockingStatus(int envID) {
  const char* key = environments::ProgressKeyOf(envID);
  if (!key) return;
  const int progress = sl::StoreRegistry::Current().ReadInt(key);
  if (progress < 1) return;
  // The cast relies on the test above, since a negative progress would wrap to a huge count. With
  // 10 buttons, progress 3 opens entries 0 to 2 and progress 12 is cut to 10.
  const std::size_t unlocked = std::min(static_cast<std::size_t>(progress), levelButtons.size());
  for (std::size_t i = 0; i < unlocked; ++i)
    if (levelButtons[i]) SetLocked(*levelButtons[i], false);
}

}  // namespace game
