#pragma once
// The game's menus: campaign buttons, panning and spinning models. Installs the libraries it
// depends on first (see platform/core/installer.h).

#include "platform/core/installer.h"

namespace game::frontend {

void Install(sl::Installer& in);

}  // namespace game::frontend
