// The frontend tests install what they test, and what the menu scene of the
// real content and the level it opens hold: the whole game.

#include "app/game_install.h"
#include "frontend/install.h"
#include "support/test_main.h"

int main(int argc, char** argv) {
  return sl::test::RunTests(argc, argv, [](sl::Installer& in) {
    game::frontend::Install(in);
    sl::app::InstallGame(in);
  });
}
