// `strikeline --check-content`: the content read and checked as the program
// does when it starts, then the level data check of a content folder, run as
// the program; the check's own rules are tested with it in tests/objectives.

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
using sl::test::TempDir;

const std::string kFixtures = std::string(STRIKELINE_TEST_DIR) + "/../objectives/fixtures";
const std::filesystem::path kRefused =
    std::filesystem::path(STRIKELINE_TEST_DIR) / "fixtures/refused";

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
// for ten billion objects. The check loads the folder as the program does,
// and is refused in the loader's one line rather than run out of memory.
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
  EXPECT_NE(run.err.find("may hold at most 100000 objects together\n"), std::string::npos)
      << run.err;
  EXPECT_EQ(run.out, "");
}

// A content folder kept in one file, as the content fuzzer reads one: each
// file a line "=== PATH" and then its text, up to the next such line.
void WriteFolder(const std::string& text, const std::filesystem::path& dir) {
  const std::string mark = "=== ";
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t name_end = text.find('\n', at);
    const std::string name = text.substr(at + mark.size(), name_end - at - mark.size());
    std::size_t next = text.find("\n" + mark, name_end);
    next = next == std::string::npos ? text.size() : next + 1;
    std::filesystem::create_directories((dir / name).parent_path());
    sl::test::WriteBytes(dir / name, text.substr(name_end + 1, next - name_end - 1));
    at = next;
  }
}

// Content the program refuses to start with, in its smallest form
// (tests/app/fixtures/refused/NAME.content): the check refuses it with the
// same line, where it used to let it by (and the game then crashed on it, or
// played it wrong).
struct Refused {
  const char* name;
  const char* file;  // in the folder
  const char* line;  // after "FILE: "
};

class RefusedContent : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedContent, IsRefusedByTheCheckAsAtStartWithItsLine) {
  const Refused& r = GetParam();
  TempDir temp;
  const std::filesystem::path dir = temp / "content";
  WriteFolder(sl::test::ReadBytes(kRefused / (std::string(r.name) + ".content")), dir);
  const std::string line = (dir / r.file).string() + ": " + r.line + "\n";
  const std::string content = " --content '" + dir.string() + "'";
  const ProgramRun start = RunProgram("--headless --seconds 0.1" + content);
  EXPECT_EQ(start.exit_code, kExitMalformed) << start.out;
  EXPECT_EQ(start.err, line);
  const ProgramRun check = RunProgram("--check-content" + content);
  EXPECT_EQ(check.exit_code, kExitMalformed) << check.out;
  EXPECT_EQ(check.out, "");
  EXPECT_EQ(check.err, line);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, RefusedContent,
    ::testing::Values(
        // Wiring the components cannot run without.
        Refused{"soldier_without_player", "scenes/S.json",
                "objects[0]: Soldier of \"Guard\": the required reference \"Player\" is null"},
        Refused{"boss_without_player", "scenes/S.json",
                "objects[0]: BossAIScript of \"Boss\": the required reference \"Player\" is null"},
        Refused{"level_handler_without_start_point", "scenes/S.json",
                "objects[0]: LevelHandler of \"Level\": the required reference \"playerPos\" is "
                "null"},
        Refused{"route_arrow_without_targets", "scenes/S.json",
                "objects[0]: NavigationManager of \"Arrow\": the required list \"targets\" is "
                "empty"},
        Refused{"route_arrow_without_player", "scenes/S.json",
                "objects[0]: NavigationManager of \"Arrow\": the required reference "
                "\"playerTransform\" is null"},
        // What the loader refused already, and the check let by.
        Refused{"unknown_key", "scenes/S.json",
                "objects[0].positon: unknown key (expected one of: name, tag, layer, active, "
                "transform, components, children)"},
        Refused{"field_below_its_limit", "scenes/S.json",
                "objects[0].components[0].fields.clipSize: 0 is not above the field's exclusive "
                "minimum 0"},
        Refused{"template_layer_99", "templates/T.json", "layer: a layer is 0 to 31"},
        Refused{"unpacked_copy_with_a_name", "scenes/S.json",
                "objects[0].name: unknown key (expected one of: template, unpack, overrides, "
                "children)"},
        // Sizes and counts no level needs.
        Refused{"box_collider_1e9_wide", "scenes/S.json",
                "objects[0].components[0].fields.size[0]: 1000000000 is above the field's "
                "maximum 1000"},
        Refused{"collider_scaled_1e6_wide", "scenes/S.json",
                "objects[0]: BoxCollider of \"Floor\": it is 1e+06 m across, more than a collider "
                "may be (1000 m)"},
        Refused{"collider_at_1e30", "scenes/S.json",
                "objects[0]: BoxCollider of \"Floor\": it reaches 1e+30 m along the world's x "
                "axis, farther than a collider may lie from the origin (10000 m)"},
        Refused{"enemies_table_int_min", "scenes/S.json",
                "objects[0].components[0].fields.EnemiesInlevel[0]: -2147483648 is below the "
                "field's minimum 0"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sl::app::test
