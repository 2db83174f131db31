#pragma once
// The game's sound handlers. Installs the libraries it depends on first (see
// platform/core/installer.h).

#include "platform/core/installer.h"

namespace game::audio {

void Install(sl::Installer& in);

}  // namespace game::audio
