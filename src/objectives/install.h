#pragma once
// The game's objectives: waypoints, distances, mission objects. Installs the libraries it depends
// on first (see platform/core/installer.h).

#include "platform/core/installer.h"

namespace game::objectives {

void Install(sl::Installer& in);

}  // namespace game::objectives
