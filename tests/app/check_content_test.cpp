// `strikeline --check-content`: the level data check of a content folder, run
// as the program; the check's own rules are tested with it in tests/objectives.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/command_line.h"
#include "app/exit_code.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace sl::app::test {
namespace {

using sl::test::ProgramRun;
using sl::test::RunFixtures;
using sl::test::RunProgram;

const std::string kFixtures = std::string(STRIKELINE_TEST_DIR) + "/../objectives/fixtures";

std::size_t Lines(const std::string& text) {
  return std::count(text.begin(), text.end(), '\n');
}

TEST(CheckContent, IsAFlagThatCannotGoWithAScript) {
  EXPECT_FALSE(CommandLine::Parse({}).options->check_content);
  const auto r = CommandLine::Parse({"--check-content", "--content", "/tmp"});
  ASSERT_TRUE(r.options) << r.text;
  EXPECT_TRUE(r.options->check_content);
  const ProgramRun both = RunProgram("--check-content --script a.script");
  EXPECT_EQ(both.exit_code, kExitMalformed);
  EXPECT_EQ(Lines(both.err), 1u) << both.err;
}

// Exit status and how many lines go where, for each fixture folder.
struct Folder {
  const char* name;
  int exit_code;
  std::size_t out_lines, err_lines;
  const char* err_start;
};

class CheckContentRun : public ::testing::TestWithParam<Folder> {};

TEST_P(CheckContentRun, ExitsAndReportsAsTheFolderDeserves) {
  const Folder& f = GetParam();
  const std::string dir = kFixtures + "/" + f.name;
  const ProgramRun run = RunProgram("--check-content --content '" + dir + "'");
  EXPECT_EQ(run.exit_code, f.exit_code) << run.err;
  EXPECT_EQ(Lines(run.out), f.out_lines) << run.out;
  EXPECT_EQ(Lines(run.err), f.err_lines) << run.err;
  EXPECT_TRUE(run.err.starts_with(f.err_start)) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, CheckContentRun,
                         ::testing::Values(Folder{"clean", 0, 1, 0, ""},
                                           Folder{"seeded", 1, 0, 4,
                                                  "Yard: level 1: EnemiesInlevel says 3 enemies"},
                                           Folder{"malformed", kExitMalformed, 0, 1, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The game's own folder, the default one: every level of the three
// environment scenes agrees with its object set.
TEST(CheckContent, TheGamesContentAgreesWithItsLevels) {
  const ProgramRun run = RunProgram("--check-content");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, std::string(STRIKELINE_CONTENT_DIR) +
                         ": the level data of 3 scenes agrees with its levels' objects\n");
  EXPECT_EQ(run.err, "");
}

// The test build plays the fixture scenes after the game's, and checks them
// with the game's: the three environment scenes, the level fixture and the
// bot fixture.
TEST(CheckContent, TheTestBuildsContentAgreesWithItsLevels) {
  const ProgramRun run = RunFixtures("--check-content");
  EXPECT_EQ(run.exit_code, kExitPassed) << run.err;
  EXPECT_EQ(run.out, std::string(STRIKELINE_CONTENT_DIR) + " and " +
                         STRIKELINE_FIXTURE_CONTENT_DIR +
                         ": the level data of 5 scenes agrees with its levels' objects\n");
  EXPECT_EQ(run.err, "");
}

// Ten templates, each ten copies of the one before: 2 KB of files that ask
// for ten billion objects. The check counts what it expands as the loader
// does, and refuses the folder in one line rather than run out of memory.
TEST(CheckContent, CopiesOfCopiesPastTheObjectLimitAreOneLine) {
  sl::test::TempDir dir;
  std::filesystem::create_directories(dir / "scenes");
  std::filesystem::create_directories(dir / "templates");
  sl::test::WriteBytes(dir / "build.json", R"({"scenes": ["A"]})");
  sl::test::WriteBytes(dir / "scenes/A.json", R"({"objects": [{"template": "T10"}]})");
  sl::test::WriteBytes(dir / "templates/T0.json", "{}");
  for (int i = 1; i <= 10; ++i) {
    std::string copies;
    for (int c = 0; c < 10; ++c)
      copies += std::string(c ? ", " : "") + "{\"template\": \"T" + std::to_string(i - 1) + "\"}";
    sl::test::WriteBytes(dir / ("templates/T" + std::to_string(i) + ".json"),
                         "{\"children\": [" + copies + "]}");
  }
  const ProgramRun run =
      RunProgram("--check-content --content '" + dir.path().string() + "'", "", "", 10);
  EXPECT_EQ(run.exit_code, kExitMalformed) << run.err;
  EXPECT_EQ(Lines(run.err), 1u) << run.err;
  EXPECT_NE(run.err.find(": a scene may build at most 100000 objects, template copies included\n"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(run.out, "");
}

}  // namespace
}  // namespace sl::app::test
