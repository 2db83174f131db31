#pragma once
// The game's missions: consent, level placement and management, the HUD and the outcome. Installs
// the libraries it depends on first (see platform/core/installer.h).

#include "platform/core/installer.h"

namespace game::mission {

void Install(sl::Installer& in);

}  // namespace game::mission
