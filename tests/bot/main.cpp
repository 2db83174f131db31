// The autoplay bot's tests install what the game's test build does: the bot
// plays the game's components in the fixture scenes, which come with the
// demo scenes (their components too).

#include "app/game_install.h"
#include "support/demo/install.h"
#include "support/test_main.h"

int main(int argc, char** argv) {
  return sl::test::RunTests(argc, argv, [](sl::Installer& in) {
    sl::app::InstallGame(in);
    sl::demo::Install(in);
  });
}
