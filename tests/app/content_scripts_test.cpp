// The shipped scripts that walk the real content: the first-run road from the
// consent screen to the main menu, the level fixture, one mission played
// through completion and failure, and the front end (menu, settings, shop,
// loadout, level selection, an advert watched for cash) from a fresh profile.
// They run with the advert service answering as a finished advert does.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/exit_code.h"
#include "app/support/program_run.h"

namespace sl::app::test {
namespace {

const std::string kRepository = std::filesystem::path(STRIKELINE_CONTENT_DIR).parent_path();

TEST(ContentScripts, ShippedScriptsPassOnTheRealContent) {
  for (const char* script :
       {"content/scripts/first_run.script", "content/scripts/level_fixture.script",
        "content/scripts/level_play.script", "content/scripts/front_end.script"}) {
    const ProgramRun run =
        RunProgram("--seed 3 --ads reward --script " + std::string(script), kRepository);
    EXPECT_EQ(run.exit_code, kExitPassed) << script << ": " << run.err;
    EXPECT_NE(run.out.find(std::string(script) + ": "), std::string::npos) << run.out;
    // Standard error carries the game's debug log, never a line of the script's own.
    EXPECT_EQ(run.err.find(std::string(script) + ":"), std::string::npos) << run.err;
  }
}

TEST(ContentScripts, TheFirstRunRoadTheMissionAndTheFrontEndHoldAtOtherFrameRates) {
  for (const char* script :
       {"content/scripts/first_run.script", "content/scripts/level_play.script",
        "content/scripts/front_end.script"}) {
    for (const char* fps : {"30", "144"}) {
      const ProgramRun run =
          RunProgram("--fps " + std::string(fps) + " --ads reward --script " + std::string(script),
                     kRepository);
      EXPECT_EQ(run.exit_code, kExitPassed) << script << " at " << fps << " fps: " << run.err;
    }
  }
}

}  // namespace
}  // namespace sl::app::test
