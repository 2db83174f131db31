#pragma once
// The game's enemies. Installs the libraries it depends on first (see platform/core/installer.h).

#include "platform/core/installer.h"

namespace game::enemies {

void Install(sl::Installer& in);

}  // namespace game::enemies
