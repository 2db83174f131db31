// The built programs on the real content and on small content folders: the
// game as it ships, and its test build with the demo and fixture scenes.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/exit_code.h"
#include "support/program_run.h"
#include "support/scenes.h"
#include "support/temp_dir.h"

namespace sl::app::test {
namespace {

using sl::test::ProgramRun;
using sl::test::RunFixtures;
using sl::test::RunProgram;
using sl::test::TempDir;

const std::string kRepository = std::filesystem::path(STRIKELINE_CONTENT_DIR).parent_path();
const std::string kFixtures = std::string(STRIKELINE_TEST_DIR) + "/fixtures";

TEST(EndToEnd, TheDemoScriptPassesFromTheRepositoryRoot) {
  // As docs/automation.md runs it.
  const ProgramRun run = RunFixtures("--script tests/content/scripts/demo.script", kRepository);
  EXPECT_EQ(run.exit_code, kExitPassed) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(run.out.starts_with("tests/content/scripts/demo.script: ")) << run.out;
  EXPECT_NE(run.out.find(" steps passed in "), std::string::npos) << run.out;
}

TEST(EndToEnd, TheDemoScriptHoldsAtOtherFrameRates) {
  // Its waits and durations are in seconds, so the frame rate does not change
  // what it sees.
  for (const char* fps : {"30", "120"}) {
    const ProgramRun run = RunFixtures(
        "--fps " + std::string(fps) + " --seed 5 --script tests/content/scripts/demo.script",
        kRepository);
    EXPECT_EQ(run.exit_code, kExitPassed) << fps << " fps: " << run.err;
  }
}

TEST(EndToEnd, AFailedExpectationIsItsLineAndExit1) {
  const std::string script = kFixtures + "/failing_expect.script";
  const ProgramRun run = RunFixtures("--script '" + script + "'");
  EXPECT_EQ(run.exit_code, kExitFailed);
  EXPECT_EQ(run.err, script + ":5: expected Counter.count on \"Counter\" to be 3, got 2\n");
  EXPECT_EQ(run.out, "");
}

TEST(EndToEnd, AStepOfAMissingPartFailsWhenItRuns) {
  // With the UI built the step still fails: the lamp has no button.
  const std::string script = kFixtures + "/needs_ui.script";
  const ProgramRun run = RunFixtures("--script '" + script + "'");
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
  // The demo's blinker is in the test build of the program.
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "scenes");
  sl::test::WriteBytes(dir / "build.json", R"({"scenes": ["Lamp"]})");
  sl::test::WriteBytes(dir / "scenes/Lamp.json",
                       R"({"objects": [{"name": "Lamp", "components": [)"
                       R"({"type": "Blinker", "fields": {"interval": -0.5}}]}]})");
  const ProgramRun run = RunFixtures("--content '" + dir.path().string() + "' --seconds 1");
  EXPECT_EQ(run.exit_code, kExitMalformed);
  EXPECT_EQ(run.err, (dir / "scenes/Lamp.json").string() +
                         ": objects[0].components[0].fields.interval: -0.5 is below the "
                         "field's minimum 0\n");
  EXPECT_EQ(run.out, "");
}

TEST(EndToEnd, WithoutAScriptTheGameRunsHeadlessForAWhile) {
  TempDir dir;
  const ProgramRun run = RunProgram("--content '" + kFixtures +
                                    "/tiny_content' --seconds 1 --fps 30 --seed 9 --profile '" +
                                    (dir / "profile.db").string() + "'");
  EXPECT_EQ(run.exit_code, kExitPassed) << run.err;
  EXPECT_EQ(
      run.out,
      "strikeline: ran 30 frames (1 s) headless at 30 fps with seed 9; open scene \"Tiny\"\n");
}

// Without a display the game says so in one line and plays headless, and a
// script that asks for a window is refused, as it cannot run as asked.
TEST(EndToEnd, WithoutADisplayTheGameRunsHeadlessAndSaysSo) {
  TempDir dir;
  const std::string tiny = "--content '" + kFixtures +
                           "/tiny_content' --fps 30 --seed 9 --profile '" +
                           (dir / "profile.db").string() + "'";
  const std::string no_display = "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";
  const ProgramRun plain = RunProgram(tiny, "", no_display);
  EXPECT_EQ(plain.exit_code, kExitPassed) << plain.err;
  EXPECT_EQ(plain.err,
            "strikeline: no window (no display for a window: neither DISPLAY nor WAYLAND_DISPLAY "
            "is set); running headless for 5 s\n");
  EXPECT_EQ(
      plain.out,
      "strikeline: ran 150 frames (5 s) headless at 30 fps with seed 9; open scene \"Tiny\"\n");
  const ProgramRun headless = RunProgram(tiny + " --headless --seconds 0.1", "", no_display);
  EXPECT_EQ(headless.exit_code, kExitPassed);
  EXPECT_EQ(headless.err, "") << "--headless tries no window";
  const std::string script = (dir / "t.script").string();
  sl::test::WriteBytes(script, "frames 1\n");
  const ProgramRun windowed =
      RunProgram(tiny + " --window 320x200 --script '" + script + "'", "", no_display);
  EXPECT_EQ(windowed.exit_code, kExitMalformed);
  EXPECT_EQ(windowed.err,
            "strikeline: --window: no display for a window: neither DISPLAY nor WAYLAND_DISPLAY is "
            "set\n");
  EXPECT_EQ(windowed.out, "");
}

// The game ships no demo components: a scene naming one is refused as any
// unknown class is, while the test build, which installs them, plays it.
TEST(EndToEnd, AClassOfALibraryTheProgramDoesNotInstallIsUnknownToIt) {
  TempDir dir;
  sl::test::WriteContent(
      dir.path(),
      {{"Counting", R"({"objects": [{"name": "Counter", "components": [{"type": "Counter"}]}]})"}});
  const std::string args = "--content '" + dir.path().string() + "' --seconds 0.1 --profile '" +
                           (dir / "profile.db").string() + "'";

  const ProgramRun game = RunProgram(args);
  EXPECT_EQ(game.exit_code, kExitMalformed);
  EXPECT_EQ(game.err, (dir / "scenes" / "Counting.json").string() +
                          ": objects[0].components[0].type: unknown component type \"Counter\"\n");
  EXPECT_EQ(game.out, "");

  const ProgramRun fixtures = RunFixtures(args);
  EXPECT_EQ(fixtures.exit_code, kExitPassed) << fixtures.err;
  EXPECT_NE(fixtures.out.find("open scene \"Counting\""), std::string::npos) << fixtures.out;
}

}  // namespace
}  // namespace sl::app::test
