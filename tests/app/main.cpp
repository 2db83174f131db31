// The program tests install what the game ships, the demo components of its
// test build, and the probes their scripts name.

#include "app/game_install.h"
#include "app/support/range_probe.h"
#include "app/support/script_probe.h"
#include "support/demo/install.h"
#include "support/test_main.h"

int main(int argc, char** argv) {
  return sl::test::RunTests(argc, argv, [](sl::Installer& in) {
    sl::app::InstallGame(in);
    sl::demo::Install(in);
    in.Class<sl::app::test::ScriptProbe>();
    in.Class<sl::app::test::RangeProbe>();
    in.Class<sl::app::test::Switchboard>();
  });
}
