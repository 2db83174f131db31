// The shipped scripts that walk the real content: the first-run road from the
// consent screen to the main menu, and the level fixture.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/exit_code.h"
#include "app/support/program_run.h"

namespace sl::app::test {
namespace {

const std::string kRepository = std::filesystem::path(STRIKELINE_CONTENT_DIR).parent_path();

TEST(ContentScripts, ShippedScriptsPassOnTheRealContent) {
  for (const char* script :
       {"content/scripts/first_run.script", "content/scripts/level_fixture.script"}) {
    const ProgramRun run = RunProgram("--seed 3 --script " + std::string(script), kRepository);
    EXPECT_EQ(run.exit_code, kExitPassed) << script << ": " << run.err;
    EXPECT_EQ(run.err, "") << script;
  }
}

TEST(ContentScripts, TheFirstRunRoadHoldsAtOtherFrameRates) {
  for (const char* fps : {"30", "144"}) {
    const ProgramRun run = RunProgram(
        "--fps " + std::string(fps) + " --script content/scripts/first_run.script", kRepository);
    EXPECT_EQ(run.exit_code, kExitPassed) << fps << " fps: " << run.err;
  }
}

}  // namespace
}  // namespace sl::app::test
