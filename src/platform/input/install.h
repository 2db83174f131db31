#pragma once
// The input engine kind: the pointer and the screen, taken in at the input stage. Installs the
// libraries it depends on first (see platform/core/installer.h).

#include "platform/core/installer.h"

namespace sl::input {

void Install(Installer& in);

}  // namespace sl::input
