#pragma once
// The animation engine kind: animators, advanced in the animation stage, and their controllers;
// model poses for drawing. Installs the libraries it depends on first (the render kind, whose
// models it poses; see platform/core/installer.h).

#include "platform/core/installer.h"

namespace sl::animation {

void Install(Installer& in);

}  // namespace sl::animation
