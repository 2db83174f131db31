/*
 * Paints the level manager's sensitivity buttons and sound toggle from the stored profile at each
 * enabling; a missing level manager leaves the panel as it was.
 */
#include "mission/pause_panel_settings.h"

#include <cstddef>

#include "platform/store/store_registry.h"
#include "profile/profile_keys.h"

namespace game {

SL_DEFINE_COMPONENT(PausePanelSettings, sl::Behaviour) {
  b.Field("levelManager", &PausePanelSettings::levelManager);
}

void PausePanelSettings::OnEnable() {
  LevelManagerScript* level =
      levelManager ? levelManager.get() : LevelManagerScript::instance.get();
  if (!level) return;
  sl::KeyValueStore& profile = sl::StoreRegistry::Current();
  // A stored level outside the buttons selects none, as choosing it would.
  const int sensitivity = profile.ReadInt(keys::kSensivity);
  for (std::size_t i = 0; i < level->btnSensivity.size(); ++i) {
    // With 2 stored, button 2 takes color[1] and the others color[0]; a colour list too short for
    // the pick leaves that button's colour alone.
    const std::size_t pick = static_cast<int>(i) == sensitivity ? 1 : 0;
    if (level->btnSensivity[i] && pick < level->color.size())
      level->btnSensivity[i]->color = level->color[pick];
  }
  // Only a stored 1 counts as on.
  const bool sound = profile.ReadInt(keys::kIsSound) == 1;
  if (level->pauseSoundToggle) level->pauseSoundToggle->SetIsOnWithoutNotify(sound);
  if (level->toggleCheckMark)
    if (auto* mark = level->toggleCheckMark->GetComponent<sl::Image>()) mark->SetEnabled(sound);
}

}  // namespace game
