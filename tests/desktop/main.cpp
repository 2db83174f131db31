// The desktop tests draw scenes built in code, the game's own content and the
// fixture scenes, so they install the whole game and the demo components the
// fixtures name.

#include "app/game_install.h"
#include "support/demo/install.h"
#include "support/test_main.h"

int main(int argc, char** argv) {
  return sl::test::RunTests(argc, argv, [](sl::Installer& in) {
    sl::app::InstallGame(in);
    sl::demo::Install(in);
  });
}
