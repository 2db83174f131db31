#pragma once
// The Android activity: platform calls, and its replies delivered at the advert replies stage.
// Installs the libraries it depends on first (see platform/core/installer.h).

#include "platform/core/installer.h"

namespace sl::android {

void Install(Installer& in);

}  // namespace sl::android
