#pragma once
// The render engine kind: cameras, renderers, and the picture and material asset kinds. Installs
// the libraries it depends on first (see platform/core/installer.h).

#include "platform/core/installer.h"

namespace sl::render {

void Install(Installer& in);

}  // namespace sl::render
