// --print-hash: one line per frame with the state hash, so that two runs of
// a script can be compared; the level play script, run twice through the
// program with the same seed and frame rate, gives the same sequence.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/exit_code.h"
#include "support/program_run.h"

namespace sl::app::test {
namespace {

using sl::test::ProgramRun;
using sl::test::RunFixtures;
using sl::test::RunProgram;

const std::string kRepository = std::filesystem::path(STRIKELINE_CONTENT_DIR).parent_path();

// The hash lines of a run's standard output, checked to be one per frame in
// order ("frame N hash H"), and the frames the summary line names.
struct HashLines {
  std::vector<std::string> hashes;
  std::uint64_t summary_frames = 0;
};

HashLines ReadHashLines(const std::string& out) {
  static const std::regex kHashLine("frame ([0-9]+) hash ([0-9a-f]{16})");
  static const std::regex kSummary(".*: [0-9]+ steps passed in ([0-9]+) frames .*");
  HashLines read;
  std::istringstream lines(out);
  std::string line;
  std::smatch m;
  while (std::getline(lines, line)) {
    if (std::regex_match(line, m, kHashLine)) {
      EXPECT_EQ(std::stoull(m[1]), read.hashes.size() + 1) << line;
      read.hashes.push_back(m[2]);
    } else if (std::regex_match(line, m, kSummary)) {
      read.summary_frames = std::stoull(m[1]);
    } else {
      ADD_FAILURE() << "not a hash line nor the summary: " << line;
    }
  }
  return read;
}

TEST(PrintHash, IsAnOptionOffByDefault) {
  EXPECT_FALSE(CommandLine::Parse({}).options->print_hash);
  EXPECT_TRUE(CommandLine::Parse({"--print-hash"}).options->print_hash);
  const ProgramRun bad = RunProgram("--print-hash=sometimes");
  EXPECT_EQ(bad.exit_code, kExitMalformed);
  EXPECT_TRUE(bad.err.starts_with("strikeline: ")) << bad.err;
}

TEST(PrintHash, TheLevelPlayScriptRepeatsFrameByFrame) {
  const std::string args =
      "--seed 3 --fps 60 --print-hash --script tests/content/scripts/level_play.script";
  const ProgramRun first = RunFixtures(args, kRepository);
  const ProgramRun second = RunFixtures(args, kRepository);
  ASSERT_EQ(first.exit_code, kExitPassed) << first.err;
  ASSERT_EQ(second.exit_code, kExitPassed) << second.err;
  const HashLines a = ReadHashLines(first.out), b = ReadHashLines(second.out);
  EXPECT_EQ(a.hashes.size(), a.summary_frames) << "one line per frame, the boot frame too";
  EXPECT_EQ(a.hashes, b.hashes);
  // The state moves as the mission plays (the HUD, the count-up, the loads)
  // and stands still while nothing happens.
  const std::set<std::string> distinct(a.hashes.begin(), a.hashes.end());
  EXPECT_GT(distinct.size(), 20u);
  EXPECT_LT(distinct.size(), a.hashes.size());
}

TEST(PrintHash, AHeadlessRunPrintsItsFramesToo) {
  const ProgramRun run = RunProgram("--seed 1 --seconds 0.05 --print-hash", kRepository);
  ASSERT_EQ(run.exit_code, kExitPassed) << run.err;
  std::istringstream lines(run.out);
  std::string line;
  int hash_lines = 0;
  while (std::getline(lines, line))
    hash_lines += std::regex_match(line, std::regex("frame [0-9]+ hash [0-9a-f]{16}"));
  EXPECT_EQ(hash_lines, 3) << run.out;
}

}  // namespace
}  // namespace sl::app::test
