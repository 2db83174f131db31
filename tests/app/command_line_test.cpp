/*
 * Checks how a command line becomes a set of options or a one-line refusal, at two levels.
 * CommandLine::Parse is called in-process with separate words, which shows the parsed fields and
 * starts no run. RunProgram starts the program with one string in shell quoting, which shows the
 * exit code and what reaches each output stream. When a parse refuses, options is empty and text
 * holds the line to print.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/exit_code.h"
#include "support/program_run.h"

namespace sl::app::test {
namespace {

using sl::test::ProgramRun;
using sl::test::RunProgram;

// Counts newline characters, so an unfinished last line is not counted. BadCommandLine pairs a
// count of 1 with a check that the text ends in a newline, which leaves no room for a second line,
// finished or not.
std::size_t Lines(const std::string& text) {
  return std::count(text.begin(), text.end(), '\n');
}

TEST(CommandLine, ReadsEveryOption) {
  const auto r =
      CommandLine::Parse({"--script", "a.script", "--seed", "18446744073709551615", "--fps", "30",
                          "--profile", "p.db", "--durable-writes", "--content", "/tmp"});
  // options is empty after a refusal, so the assertion ends the test before the lines below read
  // through it.
  ASSERT_TRUE(r.options) << r.text;
  EXPECT_EQ(r.options->script, "a.script");
  // This is 2^64 - 1, the largest 64-bit unsigned value, and it must come through exactly: a
  // detour through a double would round it up to 2^64, which BadCommandLine expects to be refused.
  EXPECT_EQ(r.options->seed, 18446744073709551615ull);
  EXPECT_EQ(r.options->fps, 30);
  EXPECT_EQ(r.options->profile, "p.db");
  EXPECT_TRUE(r.options->durable_writes);
  EXPECT_EQ(r.options->content, "/tmp");
}

TEST(CommandLine, ReadsTheWindowsOptions) {
  const auto r = CommandLine::Parse(
      {"--window", "800x600", "--fullscreen", "--gyro", "always", "--gyro-sensitivity", "2.5"});
  ASSERT_TRUE(r.options) << r.text;
  EXPECT_EQ(r.options->window_width, 800);
  EXPECT_EQ(r.options->window_height, 600);
  EXPECT_TRUE(r.options->fullscreen);
  EXPECT_FALSE(r.options->headless);
  EXPECT_EQ(r.options->gyro, GyroMode::kAlways);
  EXPECT_FLOAT_EQ(r.options->gyro_sensitivity, 2.5f);
  const auto plain = CommandLine::Parse({});
  EXPECT_FALSE(plain.options->window_width);
  // seconds holds 5 even when nothing was asked, so this flag tells the default from an explicit
  // --seconds.
  EXPECT_FALSE(plain.options->seconds_given);
  EXPECT_EQ(plain.options->gyro, GyroMode::kZoomed);
  EXPECT_FLOAT_EQ(plain.options->gyro_sensitivity, 1);
  EXPECT_TRUE(CommandLine::Parse({"--headless"}).options->headless);
  EXPECT_TRUE(CommandLine::Parse({"--seconds", "2"}).options->seconds_given);
  EXPECT_EQ(CommandLine::Parse({"--gyro", "off"}).options->gyro, GyroMode::kOff);
}

TEST(CommandLine, DefaultsToSixtyFramesTheBuiltInContentAndAShortRun) {
  const auto r = CommandLine::Parse({});
  ASSERT_TRUE(r.options) << r.text;
  EXPECT_FALSE(r.options->script);
  EXPECT_FALSE(r.options->seed);
  EXPECT_EQ(r.options->fps, 60);
  EXPECT_EQ(r.options->profile, "");
  EXPECT_FALSE(r.options->durable_writes);
  EXPECT_EQ(r.options->content, STRIKELINE_CONTENT_DIR);
  EXPECT_DOUBLE_EQ(r.options->seconds, 5);
  EXPECT_DOUBLE_EQ(CommandLine::Parse({"--seconds", "0.25"}).options->seconds, 0.25);
}

// Each parameter is a whole command line in one string, quoted as for a shell: '' is an empty
// argument, and $(printf ...) builds one with a control character in it.
class BadCommandLine : public ::testing::TestWithParam<const char*> {};

// Holds each refusal to one shape: the exit code, nothing on standard output, and a single line
// with a fixed start and end. The wording between is left to the tests that compare whole lines.
TEST_P(BadCommandLine, IsOneLineAndExit2) {
  const ProgramRun run = RunProgram(GetParam());
  EXPECT_EQ(run.exit_code, kExitMalformed) << GetParam();
  EXPECT_EQ(run.out, "") << GetParam();
  EXPECT_EQ(Lines(run.err), 1u) << GetParam() << ": " << run.err;
  EXPECT_TRUE(run.err.starts_with("strikeline: ")) << run.err;
  EXPECT_TRUE(run.err.ends_with(" (see --help)\n")) << run.err;
}

// Ranges are probed just past their ends: 0 and 1001 for --fps, 2^64 for --seed, 315360001 for
// --seconds. In the printf cases a real line break sits in the middle of the value because a shell
// strips trailing newlines from $(...): a 4 followed by one would arrive as a valid 4. A carriage
// return is not stripped, so it may come last. Test names number the cases by place, so an
// insertion renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Options, BadCommandLine,
    ::testing::Values("--bogus", "-x", "stray", "--fps", "--fps 0", "--fps 1001", "--fps fast",
                      "--seed -1", "--seed x", "--seed 18446744073709551616", "--seconds -1",
                      "--script a.script --seconds 1", "--content /nonexistent/content",
                      "--script a --script b", "--profile ''", "--profile",
                      "--durable-writes=maybe", "--seed ''", "--seconds 1e20",
                      "--seconds 315360001", "--seed \"$(printf '4\\n2')\"",
                      "--fps \"$(printf '6\\n0')\"", "--ads \"$(printf 'manual\\r')\"",
                      "--store-platform \"$(printf 'MI\\nOPPO')\"", "--window", "--window 800",
                      "--window 0x600", "--window 800x", "--window 20000x600", "--window axb",
                      "--window -800x600", "--headless --window 800x600", "--headless --fullscreen",
                      "--gyro sometimes", "--gyro", "--gyro-sensitivity 0", "--gyro-sensitivity 11",
                      "--gyro-sensitivity fast"));

// A refusal read straight from the parser, so that one let through runs
// nothing here.
struct Refusal {
  // Words as the program receives them after a shell has split them, so an empty one needs no
  // quoting.
  std::vector<std::string> args;
  const char* line;
};

// The line names the two options in the parser's order, not the user's: --seed 1 --check-content
// is reported as --check-content excludes --seed. Changing the order in which conflicts are looked
// for can therefore change these texts even when the same lines are refused.
TEST(CommandLine, RefusesTwoModesAndWhatAModeLeavesUnheard) {
  const Refusal cases[] = {
      // Two modes.
      {{"--check-content", "--autoplay", "1", "1"},
       "strikeline: --autoplay excludes --check-content (see --help)\n"},
      {{"--check-content", "--seconds", "1"},
       "strikeline: --check-content excludes --seconds (see --help)\n"},
      {{"--autoplay", "1", "1", "--seconds", "1"},
       "strikeline: --autoplay excludes --seconds (see --help)\n"},
      {{"--seconds", "1", "--script", "a.script"},
       "strikeline: --script excludes --seconds (see --help)\n"},
      {{"--check-content", "--script", "a.script"},
       "strikeline: --script excludes --check-content (see --help)\n"},
      // The check runs nothing: a frame's hash, a seed, a window are none of its.
      {{"--check-content", "--print-hash"},
       "strikeline: --check-content excludes --print-hash (see --help)\n"},
      {{"--seed", "1", "--check-content"},
       "strikeline: --check-content excludes --seed (see --help)\n"},
      {{"--check-content", "--headless"},
       "strikeline: --check-content excludes --headless (see --help)\n"},
      // The bot plays headless.
      {{"--autoplay", "1", "1", "--window", "800x600"},
       "strikeline: --autoplay excludes --window (see --help)\n"},
      {{"--autoplay", "1", "1", "--gyro", "off"},
       "strikeline: --autoplay excludes --gyro (see --help)\n"},
  };
  for (const Refusal& c : cases) {
    const auto r = CommandLine::Parse(c.args);
    EXPECT_FALSE(r.options) << c.line;
    EXPECT_EQ(r.exit_code, kExitMalformed) << c.line;
    EXPECT_TRUE(r.to_stderr) << c.line;
    EXPECT_EQ(r.text, c.line);
  }
}

// The counterpart of the refusals above: a stricter exclusion must not turn these lines away. The
// last row names no mode and so covers the default run. --headless is allowed with --autoplay,
// though --window is not, since the bot plays headless anyway.
TEST(CommandLine, EachModeTakesTheOptionsItUses) {
  const std::vector<std::vector<std::string>> accepted = {
      {"--autoplay",
       "1",
       "1",
       "--print-hash",
       "--seed",
       "3",
       "--fps",
       "30",
       "--time-limit",
       "5",
       "--json",
       "--profile",
       "p.db",
       "--durable-writes",
       "--headless",
       "--ads",
       "fail",
       "--store-platform",
       "MI",
       "--skill",
       "human"},
      {"--check-content", "--content", "/tmp"},
      {"--script", "a.script", "--print-hash", "--window", "800x600", "--gyro", "off"},
      {"--seconds", "1", "--fullscreen", "--print-hash", "--gyro-sensitivity", "2"},
      {"--print-hash", "--window", "800x600"},
  };
  for (const auto& args : accepted) {
    const auto r = CommandLine::Parse(args);
    EXPECT_TRUE(r.options) << args[0] << ": " << r.text;
  }
}

// --autoplay takes two values, ENV and LEVEL, and the message says which one was bad. Options that
// follow an empty ENV do not change what is reported. Skill names are matched with their case, so
// Human is refused and human taken.
TEST(CommandLine, ANumberIsItsDigitsAloneInEveryOption) {
  // A sign or an empty word is no number, whichever option reads it; an empty
  // word once left --autoplay unset, and the default run went ahead.
  const Refusal cases[] = {
      {{"--autoplay", "", "3"},
       "strikeline: --autoplay: ENV \"\" is not a whole number from 1 to 3 (see --help)\n"},
      {{"--autoplay", "", "3", "--time-limit", "1"},
       "strikeline: --autoplay: ENV \"\" is not a whole number from 1 to 3 (see --help)\n"},
      {{"--autoplay", "", "3", "--json"},
       "strikeline: --autoplay: ENV \"\" is not a whole number from 1 to 3 (see --help)\n"},
      {{"--autoplay", "1", ""},
       "strikeline: --autoplay: LEVEL \"\" is not a whole number from 1 to 10 (see --help)\n"},
      {{"--autoplay", "+1", "1"},
       "strikeline: --autoplay: ENV \"+1\" is not a whole number from 1 to 3 (see --help)\n"},
      {{"--autoplay", "1", "+1"},
       "strikeline: --autoplay: LEVEL \"+1\" is not a whole number from 1 to 10 (see --help)\n"},
      {{"--seed", "+1"},
       "strikeline: --seed: \"+1\" is not a whole number from 0 to 18446744073709551615 (see "
       "--help)\n"},
      {{"--fps", "+30"},
       "strikeline: --fps: \"+30\" is not a whole number from 1 to 1000 (see --help)\n"},
      {{"--window", "+800x600"},
       "strikeline: --window: \"+800x600\" is not a size WxH in pixels, each from 1 to 16384 (see "
       "--help)\n"},
      {{"--seconds", "+1"},
       "strikeline: --seconds: \"+1\" is not a number of seconds from 0 to 315360000 (ten years) "
       "(see --help)\n"},
      {{"--script", ""}, "strikeline: --script: the path is empty (see --help)\n"},
      {{"--autoplay", "1", "1", "--skill", ""},
       "strikeline: --skill: \"\" is not human or perfect (see --help)\n"},
      {{"--autoplay", "1", "1", "--skill", "Human"},
       "strikeline: --skill: \"Human\" is not human or perfect (see --help)\n"},
      {{"--skill", "human"}, "strikeline: --skill requires --autoplay (see --help)\n"},
  };
  for (const Refusal& c : cases) {
    const auto r = CommandLine::Parse(c.args);
    EXPECT_FALSE(r.options) << c.line;
    EXPECT_EQ(r.exit_code, kExitMalformed) << c.line;
    EXPECT_EQ(r.text, c.line);
  }
  // A leading 0 is a decimal's, never octal's: "060" frames a second are 60.
  const auto leading_zero = CommandLine::Parse(
      {"--autoplay", "02", "010", "--fps", "060", "--time-limit", "010", "--seed", "010"});
  ASSERT_TRUE(leading_zero.options) << leading_zero.text;
  EXPECT_EQ(leading_zero.options->autoplay_env, 2);
  // Read as octal, 010 would be 8, which is also within 1 to 10 and would pass the range check.
  // Only comparing the value catches that; likewise 060 would be a valid frame rate of 48.
  EXPECT_EQ(leading_zero.options->autoplay_level, 10);
  EXPECT_EQ(leading_zero.options->fps, 60);
  EXPECT_DOUBLE_EQ(leading_zero.options->time_limit, 10);
  EXPECT_EQ(leading_zero.options->seed, 10u);
  EXPECT_EQ(leading_zero.options->skill, bot::Skill::kPerfect);  // unless asked otherwise
  const auto human = CommandLine::Parse({"--autoplay", "1", "1", "--skill", "human"});
  ASSERT_TRUE(human.options) << human.text;
  EXPECT_EQ(human.options->skill, bot::Skill::kHuman);
  const auto reals = CommandLine::Parse(
      {"--seconds", "010.5", "--gyro-sensitivity", "01.25", "--window", "0800x0600"});
  // Decimals and both halves of WxH follow the same rule: 010.5 is 10.5 and 0800x0600 is 800 by
  // 600.
  ASSERT_TRUE(reals.options) << reals.text;
  EXPECT_DOUBLE_EQ(reals.options->seconds, 10.5);
  EXPECT_FLOAT_EQ(reals.options->gyro_sensitivity, 1.25f);
  EXPECT_EQ(reals.options->window_width, 800);
  EXPECT_EQ(reals.options->window_height, 600);
}

TEST(CommandLine, NamesTheBadOption) {
  EXPECT_EQ(RunProgram("--fps 0").err,
            "strikeline: --fps: \"0\" is not a whole number from 1 to 1000 (see --help)\n");
  EXPECT_EQ(RunProgram("--seed x").err,
            "strikeline: --seed: \"x\" is not a whole number from 0 to 18446744073709551615 (see "
            "--help)\n");
}

TEST(CommandLine, NamesTheBadValueOnOneLine) {
  // An empty seed asks for a seed as much as any other: it is no random one.
  EXPECT_EQ(RunProgram("--seed ''").err,
            "strikeline: --seed: \"\" is not a whole number from 0 to 18446744073709551615 (see "
            "--help)\n");
  EXPECT_EQ(RunProgram("--seconds 1e20").err,
            "strikeline: --seconds: \"1e20\" is not a number of seconds from 0 to 315360000 (ten "
            "years) (see --help)\n");
  // What the line echoes of the argument shows its line break as an escape.
  EXPECT_EQ(RunProgram("--seed \"$(printf '4\\n2')\"").err,
            "strikeline: --seed: \"4\\n2\" is not a whole number from 0 to 18446744073709551615 "
            "(see --help)\n");
  // The argument has a real line break between 6 and 0, and the expected text has a backslash and
  // an n there. Echoed raw, it would split the refusal into two lines.
  EXPECT_EQ(RunProgram("--fps \"$(printf '6\\n0')\"").err,
            "strikeline: --fps: \"6\\n0\" is not a whole number from 1 to 1000 (see --help)\n");
}

// Ten years of 365 days are 3650 * 86400 = 315360000 seconds. The limit itself is allowed, while
// one second more is refused. Parse is used because the program, on accepting the value, would
// start the run.
TEST(CommandLine, TheLongestRunIsAccepted) {
  const auto r = CommandLine::Parse({"--seconds", "315360000"});
  ASSERT_TRUE(r.options) << r.text;
  EXPECT_DOUBLE_EQ(r.options->seconds, 315360000);
}

TEST(CommandLine, HelpListsTheOptions) {
  const ProgramRun run = RunProgram("--help");
  EXPECT_EQ(run.exit_code, kExitPassed);
  EXPECT_EQ(run.err, "");
  // These are some of the options, each looked for anywhere in the text. The comparison with
  // CommandLine::Help() below then fixes the whole output, with nothing before or after it.
  for (const char* option :
       {"--script FILE", "--seed N", "--fps N", "--profile PATH", "--durable-writes",
        "--content DIR", "--seconds S", "--version", "--help"})
    EXPECT_NE(run.out.find(option), std::string::npos) << option << " missing from\n" << run.out;
  EXPECT_EQ(run.out, CommandLine::Help());
}

TEST(CommandLine, VersionIsOneLine) {
  const ProgramRun run = RunProgram("--version");
  EXPECT_EQ(run.exit_code, kExitPassed);
  EXPECT_EQ(run.out, "strikeline " STRIKELINE_VERSION "\n");
  EXPECT_EQ(run.err, "");
}

TEST(CommandLine, AScriptThatCannotBeReadIsExit2) {
  const ProgramRun run = RunProgram("--script /nonexistent/x.script");
  EXPECT_EQ(run.exit_code, kExitMalformed);
  // The command line itself is well formed, so the message starts with the script's path and has
  // no pointer to --help. The end is the system's own text for the error.
  EXPECT_EQ(run.err, "/nonexistent/x.script: cannot open the script: No such file or directory\n");
}

// On Linux a directory can often be opened for reading and fails only at the first read, so
// checking the open alone would not be enough to refuse it.
TEST(CommandLine, AScriptThatIsADirectoryIsExit2) {
  const std::string dir = STRIKELINE_TEST_DIR;
  const ProgramRun run = RunProgram("--script '" + dir + "'");
  EXPECT_EQ(run.exit_code, kExitMalformed);
  EXPECT_EQ(run.err, dir + ": cannot open the script: Is a directory\n");
  EXPECT_EQ(run.out, "");
}

TEST(CommandLine, AMalformedScriptIsExit2BeforeAnythingRuns) {
  const ProgramRun run =
      RunProgram("--script '" + std::string(STRIKELINE_TEST_DIR) + "/fixtures/malformed.script'");
  EXPECT_EQ(run.exit_code, kExitMalformed);
  EXPECT_EQ(run.err, std::string(STRIKELINE_TEST_DIR) +
                         "/fixtures/malformed.script:5: step \"frames\" takes 1 argument (frames "
                         "N), got 2\n");
  EXPECT_EQ(run.out, "");
}

}  // namespace
}  // namespace sl::app::test
