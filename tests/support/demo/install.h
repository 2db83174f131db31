#pragma once
// The demo components, which only the test build of the program and the
// tests ship: Blinker, Spinner, Counter and RewardRequester, for the demo and
// advert fixture scenes of tests/content. Installs what they use first.

#include "platform/core/installer.h"

namespace sl::demo {

void Install(Installer& in);

}  // namespace sl::demo
