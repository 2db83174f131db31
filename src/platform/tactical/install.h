#pragma once
// The tactical AI package's classes and modules.

#include "platform/core/installer.h"

namespace sl::tactical {

// Installs the package and the kinds it builds on (first-person framework,
// navigation, physics, animation, audio, core).
void Install(Installer& in);

}  // namespace sl::tactical
