#pragma once
// The game's combat: shooting, weapon switching, reload effects, tracers. Installs the libraries it
// depends on first (see platform/core/installer.h).

#include "platform/core/installer.h"

namespace game::combat {

void Install(sl::Installer& in);

}  // namespace game::combat
