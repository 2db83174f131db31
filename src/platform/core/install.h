#pragma once
// The engine core's part of a program: the base component classes and the
// object template asset kind (see platform/core/installer.h).

#include "platform/core/installer.h"

namespace sl::core {

void Install(Installer& in);

}  // namespace sl::core
