#pragma once
// The game's profile: the player's stats and cash. Installs the libraries it depends on first (see
// platform/core/installer.h).

#include "platform/core/installer.h"

namespace game::profile {

void Install(sl::Installer& in);

}  // namespace game::profile
