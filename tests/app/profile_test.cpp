// The built program's profile: which store a run uses, what survives between
// runs, and the files it refuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>

#include "app/exit_code.h"
#include "platform/store/profile_file.h"
#include "platform/store/sqlite_store.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace sl::app::test {
namespace {

using sl::test::ProgramRun;
using sl::test::ReadBytes;
using sl::test::RunProgram;
using sl::test::TempDir;
using sl::test::WriteBytes;

// Small fixture content that most runs here name with --content. The default-place and
// display-settings tests leave that option out.
const std::string kTinyContent = std::string(STRIKELINE_TEST_DIR) + "/fixtures/tiny_content";

// Keeps a path one word on the command line even if it holds spaces. A single quote inside the
// word is not escaped, so callers must not pass one.
std::string Quoted(const std::string& word) {
  return "'" + word + "'";
}

// Counts newline characters, so an unterminated last line is not counted: "a\nb" gives 1, as does
// "a\n".
std::size_t Lines(const std::string& text) {
  return std::count(text.begin(), text.end(), '\n');
}

// GoogleTest builds a new fixture for each test, so no profile carries over between tests. Runs
// within one test share dir_, which is how a later run finds what an earlier one wrote.
class Profile : public ::testing::Test {
 protected:
  // Writes the script into the test's directory and runs it on the tiny content.
  ProgramRun RunScript(const std::string& name, const std::string& text,
                       const std::string& options) {
    // Kept in a member because the program's failure messages begin with the script's path, which
    // a test needs to build the expected text.
    script_ = dir_ / name;
    WriteBytes(script_, text);
    // The options go in as they are, so they may hold several words. Callers quote the paths in
    // them.
    return RunProgram("--content " + Quoted(kTinyContent) + " --script " + Quoted(script_) + " " +
                      options);
  }

  TempDir dir_;
  std::string script_;
};

TEST_F(Profile, WhatOneRunWritesTheNextReads) {
  const std::string profile = "--profile " + Quoted(dir_ / "p.db");
  // Only this run asks for durable writes. The next two open the same file with the default
  // setting.
  ProgramRun run = RunScript("write.script", "pref int x 5\npref text name \"Jo Park\"\n",
                             profile + " --durable-writes");
  ASSERT_EQ(run.exit_code, kExitPassed) << run.err;

  // The expectations stand before the write of 6, so the 5 they see can only have come from the
  // file.
  run = RunScript("read.script", "expect pref x 5\nexpect pref name \"Jo Park\"\npref int x 6\n",
                  profile);
  EXPECT_EQ(run.exit_code, kExitPassed) << run.err;
  EXPECT_EQ(run.err, "");

  run = RunScript("stale.script", "# the last run wrote 6\nexpect pref x 5\n", profile);
  EXPECT_EQ(run.exit_code, kExitFailed);
  EXPECT_EQ(run.err, script_ + ":2: expected pref x = 5, got 6\n");
  EXPECT_EQ(run.out, "");
}

TEST_F(Profile, AScriptWithoutOneKeepsItInMemoryAndWritesNoFile) {
  // Both default places point into the test's directory, so a profile created there by mistake
  // would show up in the listing at the end.
  const std::string environment =
      "XDG_DATA_HOME=" + Quoted(dir_ / "data") + " HOME=" + Quoted(dir_ / "home");
  WriteBytes(dir_ / "write.script", "pref int x 5\nexpect pref x 5\n");
  WriteBytes(dir_ / "read.script", "expect pref x 0\n");
  // The order matters: the second script expects 0, what a missing key reads as, after the first
  // has set 5 in its own run.
  for (const char* name : {"write.script", "read.script"}) {
    // --durable-writes has nothing to flush here, and is no error.
    const ProgramRun run = RunProgram("--content " + Quoted(kTinyContent) + " --durable-writes " +
                                          "--script " + Quoted(dir_ / name),
                                      "", environment);
    EXPECT_EQ(run.exit_code, kExitPassed) << name << ": " << run.err;
  }
  EXPECT_EQ(dir_.Entries(), (std::set<std::string>{"read.script", "write.script"}));
}

// Profile already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class RefusedProfile : public Profile, public ::testing::WithParamInterface<const char*> {};

TEST_P(RefusedProfile, IsOneLineNamingItAndExit2AndStaysByteForByte) {
  // The fixed seed gives the same junk on every run, so a failure can be repeated.
  std::mt19937 random(11);
  std::string junk(3000, '\0');
  for (char& c : junk) c = static_cast<char>(random());
  const std::string path = dir_ / "profile.db";
  WriteBytes(path, junk);
  // Written in the headless mode too, so one expected directory listing serves both modes.
  WriteBytes(dir_ / "s.script", "pref int x 5\n");
  // As a std::string, so that the == below compares the characters and not two pointers.
  const std::string mode = GetParam();
  const ProgramRun run =
      RunProgram("--content " + Quoted(kTinyContent) + " --profile " + Quoted(path) + " " +
                 (mode == "script" ? "--script " + Quoted(dir_ / "s.script") : "--seconds 0.1"));
  EXPECT_EQ(run.exit_code, kExitProfileFailed);
  EXPECT_EQ(Lines(run.err), 1u) << run.err;
  EXPECT_TRUE(run.err.starts_with(path + ": ")) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(ReadBytes(path), junk);
  // No journal or log file may appear beside the refused profile either.
  EXPECT_EQ(dir_.Entries(), (std::set<std::string>{"profile.db", "s.script"}));
}

INSTANTIATE_TEST_SUITE_P(Modes, RefusedProfile, ::testing::Values("script", "headless"));

struct DefaultCase {
  const char* name;
  std::string environment;  // env(1) words; DIR stands for the test's directory
  const char* profile;      // where the profile must appear, under DIR
};

class DefaultProfile : public Profile, public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(DefaultProfile, TheGameWithoutAScriptUsesTheDataHome) {
  std::string environment = GetParam().environment;
  // Each pass replaces the first DIR left, searching again from the start, so the directory's own
  // path must not contain "DIR" or the loop would not end.
  for (auto at = environment.find("DIR"); at != std::string::npos; at = environment.find("DIR"))
    environment.replace(at, 3, dir_.path().string());
  const std::string profile = dir_ / GetParam().profile;

  ProgramRun run = RunProgram("--seconds 0.1", dir_.path().string(), environment);
  ASSERT_EQ(run.exit_code, kExitPassed) << run.err;
  // Nothing else is left behind but the debug log beside it: the write-ahead
  // log is folded in at exit.
  std::set<std::string> expected;
  // Adds the file and each directory above it: for data/strikeline/profile.db also data/strikeline
  // and data, whose parent path is empty and ends the loop.
  for (auto p = std::filesystem::path(GetParam().profile); !p.empty(); p = p.parent_path())
    expected.insert(p.string());
  expected.insert(
      (std::filesystem::path(GetParam().profile).parent_path() / "strikeline.log").string());
  EXPECT_EQ(dir_.Entries(), expected);
  EXPECT_TRUE(ProfileFile::CheckExisting(profile, 0)) << profile;

  // The next run opens the same profile and keeps what it holds.
  SqliteStore(profile).WriteInt("marker", 7);
  // The temporary store above is destroyed at the end of its statement, before this run starts.
  run = RunProgram("--seconds 0.1", dir_.path().string(), environment);
  ASSERT_EQ(run.exit_code, kExitPassed) << run.err;
  EXPECT_EQ(SqliteStore(profile).ReadInt("marker"), 7);
}

// In the environment words, -u unsets a variable. The relative XDG_DATA_HOME must lead to the same
// place under HOME as an unset one.
INSTANTIATE_TEST_SUITE_P(
    Places, DefaultProfile,
    ::testing::Values(DefaultCase{"DataHome", "XDG_DATA_HOME='DIR/data' HOME='DIR/home'",
                                  "data/strikeline/profile.db"},
                      DefaultCase{"Home", "-u XDG_DATA_HOME HOME='DIR/home'",
                                  "home/.local/share/strikeline/profile.db"},
                      DefaultCase{"RelativeDataHomeIsIgnored", "XDG_DATA_HOME=data HOME='DIR/home'",
                                  "home/.local/share/strikeline/profile.db"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Profile, WithNoPlaceForTheDefaultProfileTheGameIsOneLineAndExit2) {
  const ProgramRun run =
      RunProgram("--seconds 0.1", dir_.path().string(), "-u XDG_DATA_HOME -u HOME");
  EXPECT_EQ(run.exit_code, kExitProfileFailed);
  EXPECT_EQ(run.err,
            "strikeline/profile.db: no place for the profile: neither XDG_DATA_HOME nor HOME is an "
            "absolute directory (give one with --profile PATH)\n");
  // The refusal comes before anything is created, the debug log included.
  EXPECT_EQ(dir_.Entries(), std::set<std::string>{});
}

}  // namespace
}  // namespace sl::app::test

namespace sl::app::test {
namespace {

// The display settings the game keeps of its own: chosen in one run's
// settings panel, the profile file holds them, and the next run's panel, and
// its level, show them as stored.
TEST(ProfileDisplaySettings, ChosenInOneRunAndShownByTheNext) {
  TempDir dir;
  const std::string profile = "--profile " + Quoted(dir / "p.db");
  // The steps to the settings panel, common to both scripts. The first run must answer the consent
  // dialog before them.
  const std::string road = "wait MainCanvas/MainPanel active 8\nclick MainCanvas/Setting\n";
  WriteBytes(dir / "choose.script",
             "click ConsentCanvas/Dialog/Button_Yes\n" + road +
                 "click MainCanvas/MainPanel/Settings/Graphics0\n"
                 "click MainCanvas/MainPanel/Settings/FrameRate\n"
                 "expect pref graphicsQuality low\nexpect pref showFrameRate 1\n");
  ProgramRun run = RunProgram("--seed 1 " + profile + " --script " + Quoted(dir / "choose.script"));
  ASSERT_EQ(run.exit_code, kExitPassed) << run.err;

  // The leading space and closing newline let this follow an object's path directly. It is the
  // highlight colour expected on the chosen quality button, in the menu and in the pause panel.
  const std::string selected = " Image.color 1 0.78 0.1 1\n";
  // Consent was given in the first run: the next goes on to the menu by itself.
  WriteBytes(
      dir / "show.script",
      road + "expect field MainCanvas/MainPanel/Settings/Graphics0" + selected +
          "expect field MainCanvas/MainPanel/Settings/Graphics1 Image.color 0.24 0.26 0.32 1\n"
          "expect field MainCanvas/MainPanel/Settings/FrameRate Image.sprite toggle_on\n"
          "click MainCanvas/MainPanel/Settings/Close\n"
          "click MainCanvas/MainPanel/Campaign\nclick MainCanvas/EnvSelection/Env1\n"
          "click MainCanvas/LevelSelection/Levels/Level1\nwait Levels/Level1 active 3\n"
          "expect active MainCanvas/HUD/FrameRate yes\n"
          "click MainCanvas/HUD/Pause\n"
          "expect field MainCanvas/PausePanel/Graphics0" +
          selected + "expect field MainCanvas/PausePanel/FrameRateToggle Toggle.isOn true\n");
  // The second script never clicks a quality or frame rate control, so what the panels show comes
  // from the profile alone.
  run = RunProgram("--seed 1 " + profile + " --script " + Quoted(dir / "show.script"));
  EXPECT_EQ(run.exit_code, kExitPassed) << run.err;
}

}  // namespace
}  // namespace sl::app::test
