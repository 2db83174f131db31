// The scripts that walk the real content: the first-run road from the consent
// screen to the main menu, the front end, and the road from a first launch
// into an environment's level and back to the menu, and one level of each
// environment reached from the menu and its objectives checked, which the
// game ships;
// and, on the test build with the fixture scenes, the level fixture, one
// mission played through completion and failure, the bomb, door and key
// levels played to completion, the shooting range (shots, scope, grenades),
// and the arena fight, played and checked as an acceptance script checks it.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/exit_code.h"
#include "support/program_run.h"

namespace sl::app::test {
namespace {

using sl::test::ProgramRun;
using sl::test::RunFixtures;
using sl::test::RunProgram;

const std::string kRepository = std::filesystem::path(STRIKELINE_CONTENT_DIR).parent_path();

// The game's own script runs on the game; the fixture scripts on the test build.
ProgramRun RunScript(const std::string& script, const std::string& options) {
  const std::string args = options + " --script " + script;
  return script.starts_with("tests/") ? RunFixtures(args, kRepository)
                                      : RunProgram(args, kRepository);
}

TEST(ContentScripts, ShippedScriptsPassOnTheRealContent) {
  for (const char* script :
       {"content/scripts/first_run.script", "tests/content/scripts/level_fixture.script",
        "tests/content/scripts/level_play.script", "tests/content/scripts/objectives.script",
        "content/scripts/front_end.script", "content/scripts/menu_to_level.script",
        "tests/content/scripts/shooting.script", "tests/content/scripts/fight.script",
        "tests/content/scripts/arena_checks.script", "content/scripts/pool_level.script",
        "content/scripts/turren_level.script", "content/scripts/forest_level.script"}) {
    const ProgramRun run = RunScript(script, "--seed 3");
    EXPECT_EQ(run.exit_code, kExitPassed) << script << ": " << run.err;
    EXPECT_NE(run.out.find(std::string(script) + ": "), std::string::npos) << run.out;
    // Standard error carries the game's debug log, never a line of the script's own.
    EXPECT_EQ(run.err.find(std::string(script) + ":"), std::string::npos) << run.err;
  }
}

// The bars fill and drain by sequences started per frame or per physics
// step, so the objectives' holds take another time at each frame rate; the
// range's rounds and grenades leave at frame boundaries too.
TEST(ContentScripts, TheFirstRunRoadTheMissionsTheRangeAndTheFrontEndHoldAtOtherFrameRates) {
  for (const char* script :
       {"content/scripts/first_run.script", "tests/content/scripts/level_play.script",
        "tests/content/scripts/objectives.script", "content/scripts/front_end.script",
        "content/scripts/menu_to_level.script", "tests/content/scripts/shooting.script",
        "content/scripts/pool_level.script", "content/scripts/turren_level.script",
        "content/scripts/forest_level.script"}) {
    for (const char* fps : {"30", "144"}) {
      const ProgramRun run = RunScript(script, "--fps " + std::string(fps));
      EXPECT_EQ(run.exit_code, kExitPassed) << script << " at " << fps << " fps: " << run.err;
    }
  }
}

// The arena fight is won whichever way its generator draws (with today's
// content seed 2 brings one soldier and seed 3 two), at each frame rate.
TEST(ContentScripts, TheArenaFightIsWonWithEitherDrawAtEachFrameRate) {
  const std::string script = "tests/content/scripts/fight.script";
  for (const char* fps : {"30", "60", "144"}) {
    for (const char* seed : {"2", "3"}) {
      const ProgramRun run = RunScript(script, "--fps " + std::string(fps) + " --seed " + seed);
      EXPECT_EQ(run.exit_code, kExitPassed) << fps << " fps, seed " << seed << ": " << run.err;
    }
  }
}

}  // namespace
}  // namespace sl::app::test
