#pragma once
// The navigation engine kind: the crowd, moved in the navigation stage, and its agents. The mesh is
// built from the physics world's colliders, so it installs physics. Installs the libraries it
// depends on first (see platform/core/installer.h).

#include "platform/core/installer.h"

namespace sl::navigation {

void Install(Installer& in);

}  // namespace sl::navigation
