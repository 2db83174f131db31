#pragma once
// The key-value store (the player's profile): no component classes, asset kinds or modules of its
// own. Installs the libraries it depends on first (see platform/core/installer.h).

#include "platform/core/installer.h"

namespace sl::store {

void Install(Installer& in);

}  // namespace sl::store
