// The program's autoplay: `strikeline --autoplay ENV LEVEL` takes the menu's
// road into the level and plays it, and the shipped script plays the fixture
// levels with the script's autoplay step.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "app/exit_code.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace bot {
namespace {

using sl::test::ProgramRun;
using sl::test::RunFixtures;
using sl::test::RunProgram;

const std::string kRepository = std::filesystem::path(STRIKELINE_CONTENT_DIR).parent_path();

TEST(AutoplayProgram, TakesTheMenusRoadIntoTheLevelAndReportsIt) {
  // The environments' levels 1 hold nothing to do yet or something the bot
  // finishes: either way the road leads there and the report says how it went.
  const ProgramRun run = RunProgram("--autoplay 2 1 --seed 3 --time-limit 200", kRepository);
  EXPECT_EQ(run.out.rfind("autoplay 2 1: ", 0), 0u) << run.out << run.err;
  EXPECT_EQ(run.exit_code, run.out.find(": completed in ") != std::string::npos
                               ? sl::app::kExitPassed
                               : sl::app::kExitFailed)
      << run.out;
  const ProgramRun json =
      RunProgram("--autoplay 2 1 --seed 3 --time-limit 200 --json", kRepository);
  EXPECT_EQ(json.out.rfind("{\"env\": 2, \"level\": 1, \"completed\": ", 0), 0u) << json.out;
}

// A level cut short by its time limit: the line and the JSON object both say
// what was left, the same, and the JSON is whole.
TEST(AutoplayProgram, ALevelNotCompletedSaysWhatWasLeftInTheLineAndTheJson) {
  const std::string args = "--autoplay 3 4 --seed 3 --time-limit 2";
  const ProgramRun line = RunProgram(args, kRepository);
  const ProgramRun json = RunProgram(args + " --json", kRepository);
  ASSERT_EQ(line.exit_code, sl::app::kExitFailed) << line.out << line.err;
  ASSERT_EQ(json.exit_code, sl::app::kExitFailed) << json.out << json.err;
  const nlohmann::json report = nlohmann::json::parse(json.out);
  ASSERT_TRUE(report.contains("left")) << json.out;
  const nlohmann::json& left = report["left"];
  EXPECT_TRUE(left["known"].get<bool>());
  // Two seconds in, what the level asks is not all done, and what is left is listed.
  EXPECT_GT(left["enemiesLeft"].get<int>() + left["bombsLeft"].get<int>(), 0) << json.out;
  EXPECT_GT(left["standing"].size() + left["unexploded"].size(), 0u) << json.out;
  auto reach = [](const nlohmann::json& r) {
    return r.is_null() ? "reach unknown" : r.get<bool>() ? "reachable" : "not reachable";
  };
  auto place = [](const nlohmann::json& p) {
    return p[0].dump() + " " + p[1].dump() + " " + p[2].dump();
  };
  std::string want = "; left " + left["enemiesLeft"].dump() + " of " + left["enemies"].dump() +
                     " enemies, " + left["bombsLeft"].dump() + " of " + left["bombs"].dump() +
                     " bombs: ";
  std::string items;
  for (const nlohmann::json& e : left["standing"])
    items += (items.empty() ? "" : ", ") +
             std::string(e["kind"] == "generator" ? "generator " : "enemy ") + e["path"].dump() +
             " at " + place(e["position"]) + " (" + (e["awake"].get<bool>() ? "awake" : "asleep") +
             ", " + reach(e["reachable"]) + ")";
  for (const nlohmann::json& b : left["unexploded"])
    items += (items.empty() ? "" : ", ") +
             std::string(b["kind"] == "detonation" ? "detonation " : "bomb place ") +
             b["path"].dump() + " at " + place(b["position"]) + " (" +
             (b["shown"].get<bool>() ? "shown" : "hidden") + ", " + reach(b["reachable"]) + ")";
  EXPECT_EQ(line.out.substr(line.out.find("; left ")), want + items + "\n") << json.out;
}

TEST(AutoplayProgram, ALevelLockedInTheGivenProfileStopsTheRoad) {
  sl::test::TempDir dir;
  const std::string profile = (dir.path() / "p.db").string();
  // A first launch's profile, written by a script run: only level 1 of each
  // environment is open.
  const std::string script = (dir.path() / "seed.script").string();
  sl::test::WriteBytes(script, "expect scene Consent\nframes 1\n");
  ASSERT_EQ(
      RunProgram("--profile '" + profile + "' --script '" + script + "'", kRepository).exit_code,
      sl::app::kExitPassed);
  const ProgramRun run = RunProgram("--autoplay 3 4 --profile '" + profile + "'", kRepository);
  EXPECT_EQ(run.exit_code, sl::app::kExitFailed);
  EXPECT_EQ(run.out.rfind("autoplay 3 4: not completed (level 4 of environment 3 is locked)", 0),
            0u)
      << run.out << run.err;
}

TEST(AutoplayProgram, RefusesABadChoiceInOneLine) {
  struct Case {
    const char* args;
    const char* line;
  } cases[] = {
      {"--autoplay 4 1", "strikeline: --autoplay: ENV \"4\" is not a whole number from 1 to 3"},
      {"--autoplay 0 1", "strikeline: --autoplay: ENV \"0\" is not a whole number from 1 to 3"},
      {"--autoplay 1 11",
       "strikeline: --autoplay: LEVEL \"11\" is not a whole number from 1 to 10"},
      {"--autoplay 1 two",
       "strikeline: --autoplay: LEVEL \"two\" is not a whole number from 1 to 10"},
      {"--autoplay 1", "strikeline: --autoplay: "},
      {"--autoplay 1 2 --time-limit 0",
       "strikeline: --time-limit: \"0\" is not a number of seconds"},
      {"--time-limit 5", "strikeline: --time-limit requires --autoplay"},
      {"--autoplay 1 2 --script x.script", "strikeline: --script excludes --autoplay"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = RunProgram(c.args, kRepository);
    EXPECT_EQ(run.exit_code, sl::app::kExitMalformed) << c.args;
    EXPECT_EQ(run.err.rfind(c.line, 0), 0u) << c.args << ": " << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << c.args << ": " << run.err;
    EXPECT_TRUE(run.out.empty()) << c.args;
  }
}

TEST(AutoplayProgram, TheShippedScriptPlaysTheFixtureLevels) {
  for (const char* fps : {"60", "30"}) {
    const ProgramRun run = RunFixtures(
        "--seed 3 --fps " + std::string(fps) + " --script tests/content/scripts/autoplay.script",
        kRepository);
    EXPECT_EQ(run.exit_code, sl::app::kExitPassed) << fps << " fps: " << run.err;
    EXPECT_NE(run.out.find("tests/content/scripts/autoplay.script: "), std::string::npos);
  }
}

}  // namespace
}  // namespace bot
