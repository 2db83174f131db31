#pragma once
// The game's adverts: the bridge to the platform's advert service and its screens. Installs the
// libraries it depends on first (see platform/core/installer.h).

#include "platform/core/installer.h"

namespace game::adverts {

void Install(sl::Installer& in);

}  // namespace game::adverts
