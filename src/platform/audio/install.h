#pragma once
// The audio engine kind: sources, looked over in the audio stage, and clips. Installs the libraries
// it depends on first (see platform/core/installer.h).

#include "platform/core/installer.h"

namespace sl::audio {

void Install(Installer& in);

}  // namespace sl::audio
