// Where the game's debug log goes when the program runs: into strikeline.log
// beside a profile file, appended run after run; to standard error only with
// --log; nowhere for a profile in memory. The lines the advert bridge's
// switch silences reach neither, and a log file that cannot be written costs
// the run one line, not the run.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/exit_code.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace sl::app::test {
namespace {

using sl::test::ProgramRun;
using sl::test::RunProgram;

const std::string kRepository = std::filesystem::path(STRIKELINE_CONTENT_DIR).parent_path();
// From the consent screen to the menu: what the game logs before the advert
// bridge's first run switches the log off.
const char* const kScript = "content/scripts/first_run.script";
const std::vector<std::string> kLines = {"awake()...", "赋值自身instance", "isAK47  :0"};

std::vector<std::string> FileLines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

TEST(DebugLog, StandardErrorHasItOnlyWithTheLogOption) {
  const ProgramRun quiet = RunProgram("--seed 3 --script " + std::string(kScript), kRepository);
  EXPECT_EQ(quiet.exit_code, kExitPassed) << quiet.err;
  EXPECT_EQ(quiet.err, "");
  const ProgramRun told =
      RunProgram("--log --seed 3 --script " + std::string(kScript), kRepository);
  EXPECT_EQ(told.exit_code, kExitPassed) << told.err;
  EXPECT_EQ(told.err, Joined(kLines));
  EXPECT_EQ(told.out, quiet.out);
}

TEST(DebugLog, AProfileFileKeepsItBesideRunAfterRun) {
  const sl::test::TempDir dir;
  // Two first launches, on two profiles of one folder: one log.
  for (const char* profile : {"p.db", "q.db"}) {
    const ProgramRun played = RunProgram(
        "--seed 3 --profile '" + (dir / profile).string() + "' --script " + kScript, kRepository);
    ASSERT_EQ(played.exit_code, kExitPassed) << played.err;
    EXPECT_EQ(played.err, "");
  }
  const auto lines = FileLines(dir / "strikeline.log");
  ASSERT_EQ(lines.size(), 2 * (kLines.size() + 1)) << Joined(lines);
  for (std::size_t run = 0; run < 2; ++run) {
    const std::size_t at = run * (kLines.size() + 1);
    EXPECT_TRUE(lines[at].starts_with("-- strikeline started ")) << lines[at];
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(at) + 1,
                                       lines.begin() + static_cast<long>(at + 1 + kLines.size())),
              kLines);
  }
}

TEST(DebugLog, AProfileInMemoryLeavesNoFile) {
  const sl::test::TempDir dir;
  const ProgramRun played =
      RunProgram("--seed 3 --script '" + kRepository + "/" + kScript + "'", dir.path().string());
  EXPECT_EQ(played.exit_code, kExitPassed) << played.err;
  EXPECT_TRUE(dir.Entries().empty());
}

TEST(DebugLog, ALogFileThatCannotBeWrittenIsOneLineAndTheRunGoesOn) {
  const sl::test::TempDir dir;
  std::filesystem::create_directory(dir / "strikeline.log");
  const ProgramRun played = RunProgram(
      "--seed 3 --profile '" + (dir / "p.db").string() + "' --script " + kScript, kRepository);
  EXPECT_EQ(played.exit_code, kExitPassed) << played.err;
  EXPECT_EQ(played.err, "strikeline: no debug log file (" + (dir / "strikeline.log").string() +
                            ": Is a directory)\n");
}

}  // namespace
}  // namespace sl::app::test
