#pragma once
// The physics engine kind: the world, stepped in the physics stage, and its colliders and bodies.
// Installs the libraries it depends on first (see platform/core/installer.h).

#include "platform/core/installer.h"

namespace sl::physics {

void Install(Installer& in);

}  // namespace sl::physics
