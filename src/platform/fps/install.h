#pragma once
// The first-person framework: player, weapons, inventory, HUD and their helpers. Installs the
// libraries it depends on first (see platform/core/installer.h).

#include "platform/core/installer.h"

namespace sl::fps {

void Install(Installer& in);

}  // namespace sl::fps
