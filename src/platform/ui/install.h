#pragma once
// The UI engine kind: controls, texts, images and the GUI pass's widgets. Installs the libraries it
// depends on first (see platform/core/installer.h).

#include "platform/core/installer.h"

namespace sl::ui {

void Install(Installer& in);

}  // namespace sl::ui
