// The reward flow through the real program, in its test build with the advert
// fixture scene: the advert script, and the command line's advert options.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/exit_code.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace game::test {
namespace {

using sl::test::ProgramRun;
using sl::test::RunFixtures;
using sl::test::RunProgram;

// The content folder's parent, which kScript is relative to. The macro must not end in a slash:
// parent_path turns "/r/content" into "/r" but "/r/content/" into "/r/content".
const std::string kRepository = std::filesystem::path(STRIKELINE_CONTENT_DIR).parent_path();
const char* const kScript = "tests/content/scripts/advert_reward.script";
// What the bridge writes to the debug log before its first run switches the
// log off; standard error shows it with --log only.
const char* const kBridgeLines = "awake()...\n赋值自身instance\n";

// A script of a few lines, in a file of its own.
std::string WriteScript(const std::string& name, const std::string& text) {
  // Static, so the folder outlasts this call: the script is read by a program started after it
  // returns.
  static const sl::test::TempDir dir;
  // Two calls with the same name share one path, so each caller passes its own: the four option
  // cases' names and "wrong".
  const auto path = dir / (name + ".script");
  sl::test::WriteBytes(path, text);
  return path.string();
}

// Runs one script twice with the same seed, with and without --log. Both must pass, so the option
// may change what standard error shows but not how the script ends.
TEST(AdvertScript, TheRewardFlowPassesWithAManualService) {
  const ProgramRun run =
      RunFixtures("--log --ads manual --seed 1 --script " + std::string(kScript), kRepository);
  EXPECT_EQ(run.exit_code, sl::app::kExitPassed) << run.err;
  // Compared whole, not searched: one more line from a second bridge waking would fail here.
  EXPECT_EQ(run.err, kBridgeLines) << "the later copy's lines are silent: the log is off";
  EXPECT_TRUE(run.out.starts_with(std::string(kScript) + ": ")) << run.out;
  const ProgramRun quiet =
      RunFixtures("--ads manual --seed 1 --script " + std::string(kScript), kRepository);
  EXPECT_EQ(quiet.exit_code, sl::app::kExitPassed) << quiet.err;
  EXPECT_EQ(quiet.err, "") << "without --log the debug log stays off standard error";
}

// The same script and seed as above with --ads left out. The script expects the reward to wait for
// an answer it gives itself, so a service that answers unasked has already counted 1 where the
// script still expects 0.
TEST(AdvertScript, TheDefaultServiceAnswersByItselfSoTheManualScriptFails) {
  const ProgramRun run = RunFixtures("--seed 1 --script " + std::string(kScript), kRepository);
  EXPECT_EQ(run.exit_code, sl::app::kExitFailed);
  // The 15 is the failing step's line in the script file, so adding or removing lines above that
  // step means changing the number here too.
  EXPECT_NE(run.err.find(std::string(kScript) +
                         ":15: expected RewardRequester.rewards on \"Shop\" to be 0, got 1"),
            std::string::npos)
      << run.err;
}

struct OptionCase {
  // Serves as both the script's file name and the test's name suffix, so it must be unique and
  // hold only letters, digits or underscores.
  const char* name;
  // Pasted unquoted into the command line, so a space separates an option from its value.
  const char* options;
  const char* script;
};

class AdvertOptions : public ::testing::TestWithParam<OptionCase> {};

// The exit code is the only check here; what an option must do is stated by the expect steps of
// the case's script.
TEST_P(AdvertOptions, ReachTheSimulatedService) {
  const std::string script = WriteScript(GetParam().name, GetParam().script);
  // The single quotes keep a script path with spaces in one argument.
  const ProgramRun run =
      RunFixtures(std::string(GetParam().options) + " --script '" + script + "'", kRepository);
  EXPECT_EQ(run.exit_code, sl::app::kExitPassed) << run.err;
}

// The two --ads cases bracket the simulated delay: nothing has changed after 0.45 s, and the
// answer has arrived after 0.05 s more, at 0.5 s. With fail the time scale returns to 1 but
// rewards stays 0. The two store cases check the platform number, the badge and the call that
// reaches the platform.
INSTANTIATE_TEST_SUITE_P(
    Modes, AdvertOptions,
    ::testing::Values(OptionCase{"reward", "--ads reward",
                                 "load AdvertFixture\n"
                                 "click Shop/AddMoney\n"
                                 "seconds 0.45\n"
                                 "expect field Shop RewardRequester.rewards 0\n"
                                 "seconds 0.05\n"
                                 "expect field Shop RewardRequester.rewards 1\n"},
                      OptionCase{"fail", "--ads fail",
                                 "load AdvertFixture\n"
                                 "call Bank RewardRequester.Request\n"
                                 "click AdEmpty/CustomCanvas/Panel/RewardDialog/Button_Yes\n"
                                 "seconds 0.45\n"
                                 "expect timescale 0\n"
                                 "seconds 0.05\n"
                                 "expect timescale 1\n"
                                 "expect field Bank RewardRequester.rewards 0\n"},
                      OptionCase{"oppo", "--store-platform OPPO",
                                 "load AdvertFixture\n"
                                 "expect field AdEmpty AdEmpty.platform 2\n"
                                 "expect active OppoBadge yes\n"
                                 "call AdEmpty AdEmpty.ADShowChaPing\n"
                                 "expect platform-call ADShowNative\n"},
                      OptionCase{"mi", "--store-platform MI",
                                 "load AdvertFixture\n"
                                 "expect field AdEmpty AdEmpty.platform 1\n"
                                 "expect active OppoBadge no\n"
                                 "call AdEmpty AdEmpty.ADShowNative false\n"
                                 "expect platform-call ADShowNative\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Makes the same bridge call as the mi case but without --store-platform, and no platform call
// follows. The expectation is the script's third line, hence the 3 in the message.
TEST(AdvertScript, AWrongPlatformCallIsItsLineAndExit1) {
  const std::string script = WriteScript("wrong",
                                         "load AdvertFixture\n"
                                         "call AdEmpty AdEmpty.ADShowNative false\n"
                                         "expect platform-call ADShowNative\n");
  const ProgramRun run = RunFixtures("--script '" + script + "'", kRepository);
  EXPECT_EQ(run.exit_code, sl::app::kExitFailed);
  EXPECT_EQ(run.err,
            script + ":3: expected platform call ADShowNative since the last check, got none\n");
}

class BadAdvertOption : public ::testing::TestWithParam<const char*> {};

// Uses the program without the fixture scenes and gives no script: a bad option must end the run
// with nothing on standard output.
TEST_P(BadAdvertOption, IsOneLineAndExit2) {
  const ProgramRun run = RunProgram(GetParam());
  EXPECT_EQ(run.exit_code, sl::app::kExitMalformed) << GetParam();
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_TRUE(run.err.starts_with("strikeline: ")) << run.err;
}

// Covers a missing value, an unknown word, wrong letter case and an empty argument. Case matters:
// "reward" and "OPPO" work in the cases above, "Reward" and "oppo" are refused.
INSTANTIATE_TEST_SUITE_P(Values, BadAdvertOption,
                         ::testing::Values("--ads", "--ads maybe", "--ads Reward", "--ads ''",
                                           "--store-platform", "--store-platform HUAWEI",
                                           "--store-platform oppo", "--store-platform ''"));

}  // namespace
}  // namespace game::test
