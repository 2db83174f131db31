#pragma once
// What the game program ships, listed in one place: every engine kind and
// every game library, installed in game_install.cpp. The script steps install
// what they drive themselves (app/script/install.h). A test build of the
// program installs this and its own additions.

#include "platform/core/installer.h"

namespace sl::app {

void InstallGame(Installer& in);

}  // namespace sl::app
