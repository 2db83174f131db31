#pragma once
// On the pause panel: each time it opens it shows the settings as they are
// stored, whatever changed them since (the HUD's own sound button, another
// panel): the stored look sensitivity's button in the selected colour and the
// others in the unselected one (the level manager's buttons and colours), and
// the sound toggle on or off with its check mark as "isSound" says. Nothing is
// written and no toggle event fires: showing is not choosing.

#include "mission/level_manager_script.h"
#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace game {

class PausePanelSettings : public sl::Behaviour {
  SL_COMPONENT(PausePanelSettings, sl::Behaviour)
  // The live level manager while unset.
  sl::Ref<LevelManagerScript> levelManager;

  void OnEnable() override;
};

}  // namespace game
