// The desktop tests draw scenes built in code and the game's own content, so
// they install the whole game.

#include "app/game_install.h"
#include "support/test_main.h"

int main(int argc, char** argv) {
  return sl::test::RunTests(argc, argv, [](sl::Installer& in) { sl::app::InstallGame(in); });
}
