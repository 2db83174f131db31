// The built program on the real content and on small content folders.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/exit_code.h"
#include "app/support/program_run.h"
#include "app/support/temp_dir.h"

namespace sl::app::test {
namespace {

const std::string kRepository = std::filesystem::path(STRIKELINE_CONTENT_DIR).parent_path();
const std::string kFixtures = std::string(STRIKELINE_TEST_DIR) + "/fixtures";

TEST(EndToEnd, TheDemoScriptPassesFromTheRepositoryRoot) {
  // As the README runs it.
  const ProgramRun run = RunProgram("--script content/scripts/demo.script", kRepository);
  EXPECT_EQ(run.exit_code, kExitPassed) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(run.out.starts_with("content/scripts/demo.script: ")) << run.out;
  EXPECT_NE(run.out.find(" steps passed in "), std::string::npos) << run.out;
}

TEST(EndToEnd, TheDemoScriptHoldsAtOtherFrameRates) {
  // Its waits and durations are in seconds, so the frame rate does not change
  // what it sees.
  for (const char* fps : {"30", "120"}) {
    const ProgramRun run =
        RunProgram("--fps " + std::string(fps) + " --seed 5 --script content/scripts/demo.script",
                   kRepository);
    EXPECT_EQ(run.exit_code, kExitPassed) << fps << " fps: " << run.err;
  }
}

TEST(EndToEnd, AFailedExpectationIsItsLineAndExit1) {
  const std::string script = kFixtures + "/failing_expect.script";
  const ProgramRun run = RunProgram("--script '" + script + "'");
  EXPECT_EQ(run.exit_code, kExitFailed);
  EXPECT_EQ(run.err, script + ":5: expected Counter.count on \"Counter\" to be 3, got 2\n");
  EXPECT_EQ(run.out, "");
}

TEST(EndToEnd, AStepOfAMissingPartFailsWhenItRuns) {
  // With the UI built the step still fails: the lamp has no button.
  const std::string script = kFixtures + "/needs_ui.script";
  const ProgramRun run = RunProgram("--script '" + script + "'");
  EXPECT_EQ(run.exit_code, kExitFailed);
  EXPECT_TRUE(run.err.starts_with(script + ":4: ")) << run.err;
}

TEST(EndToEnd, ABrokenSceneFileIsOneLineAndExit2) {
  const ProgramRun run = RunProgram("--content '" + kFixtures + "/broken_content' --seconds 1");
  EXPECT_EQ(run.exit_code, kExitMalformed);
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_NE(run.err.find("Broken.json"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

TEST(EndToEnd, AFieldValueOutsideItsLimitsIsOneLineAndExit2) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "scenes");
  WriteFile(dir / "build.json", R"({"scenes": ["Lamp"]})");
  WriteFile(dir / "scenes/Lamp.json", R"({"objects": [{"name": "Lamp", "components": [)"
                                      R"({"type": "Blinker", "fields": {"interval": -0.5}}]}]})");
  const ProgramRun run = RunProgram("--content '" + dir.path().string() + "' --seconds 1");
  EXPECT_EQ(run.exit_code, kExitMalformed);
  EXPECT_EQ(run.err, (dir / "scenes/Lamp.json") +
                         ": objects[0].components[0].fields.interval: -0.5 is below the "
                         "field's minimum 0\n");
  EXPECT_EQ(run.out, "");
}

TEST(EndToEnd, WithoutAScriptTheGameRunsHeadlessForAWhile) {
  TempDir dir;
  const ProgramRun run = RunProgram("--content '" + kFixtures +
                                    "/tiny_content' --seconds 1 --fps 30 --seed 9 --profile '" +
                                    (dir / "profile.db") + "'");
  EXPECT_EQ(run.exit_code, kExitPassed) << run.err;
  EXPECT_EQ(
      run.out,
      "strikeline: ran 30 frames (1 s) headless at 30 fps with seed 9; open scene \"Tiny\"\n");
}

}  // namespace
}  // namespace sl::app::test
