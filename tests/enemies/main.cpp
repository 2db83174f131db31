// The enemies tests install what they test, and what the level of the real
// content they put the game's enemy templates into holds: the whole game; and
// the log of animation events their controllers' test reads.

#include "app/game_install.h"
#include "enemies/install.h"
#include "enemy_animation_log.h"
#include "support/test_main.h"

int main(int argc, char** argv) {
  return sl::test::RunTests(argc, argv, [](sl::Installer& in) {
    game::enemies::Install(in);
    sl::app::InstallGame(in);
    in.Class<game::testing::AnimationEventLog>();
  });
}
