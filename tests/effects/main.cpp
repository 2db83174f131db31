// The effects tests install what the game ships: the effect pool of the
// render kind, the framework's hooks that play effects and the game's
// effect templates.

#include "app/game_install.h"
#include "support/test_main.h"

int main(int argc, char** argv) {
  return sl::test::RunTests(argc, argv, [](sl::Installer& in) { sl::app::InstallGame(in); });
}
