// The autoplay step where no level is open: the bot's clock starts with the
// level's player, so the step fails at once rather than wait for one (the
// fixture levels' plays are tests/bot's).

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/exit_code.h"
#include "app/script/script_parser.h"
#include "app/script/script_runner.h"
#include "app/support/range_run.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace sl::app::test {
namespace {

TEST(AutoplaySteps, WithNoLevelOpenFailsAtOnce) {
  RangeRun run;
  const Script script = ScriptParser(run.steps).Parse("t.script", "autoplay 5\nframes 1");
  ScriptRunner runner(run.engine, run.steps, 1.0 / 60);
  // A step that waits on is stopped here, well past its 5 s, as a failure.
  runner.SetFrameObserver([](Engine& e) {
    if (e.frame() > 600) throw std::runtime_error("the step ran past its time");
  });
  EXPECT_EQ(runner.Run(script, run.out, run.err), kExitFailed);
  EXPECT_EQ(run.err.str(),
            "t.script:1: autoplay needs an open level: scene \"Range\" has no level placement "
            "with a player\n");
  EXPECT_EQ(run.engine.frame(), 1u);  // the boot frame alone
  EXPECT_EQ(run.out.str(), "");
}

TEST(AutoplaySteps, TheGamesConsentSceneIsNoLevel) {
  // The program as it ships, its first scene open.
  sl::test::TempDir dir;
  const std::string file = (dir / "a.script").string();
  sl::test::WriteBytes(file, "autoplay 5\n");
  const sl::test::ProgramRun run = sl::test::RunProgram(
      "--seed 1 --script '" + file + "'",
      std::filesystem::path(STRIKELINE_CONTENT_DIR).parent_path().string(), "", 60);
  EXPECT_EQ(run.exit_code, kExitFailed);
  EXPECT_NE(run.err.find(file + ":1: autoplay needs an open level: scene \"Consent\" has no level "
                                "placement with a player\n"),
            std::string::npos)
      << run.err;
}

}  // namespace
}  // namespace sl::app::test
