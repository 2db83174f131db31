/*
 * Runs whole Application objects inside the test process and checks their exit code, their two
 * output streams and what they leave in a store or on disk. The fixture writes a script to a file,
 * hands its path over in the options and lets a callback register the test scenes when the
 * application asks for content. Tests that need a different callback build the Application
 * themselves. Several of them pin the order of a run: the script is parsed first, then content is
 * set up, and a refusal at either stage leaves no profile file.
 */
#include "app/application.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/exit_code.h"
#include "app/script/script_grammar.h"
#include "app/support/test_scenes.h"
#include "platform/core/engine.h"
#include "platform/store/memory_store.h"
#include "platform/store/sqlite_store.h"
#include "platform/store/store_registry.h"
#include "support/temp_dir.h"

namespace sl::app::test {
namespace {

using sl::test::TempDir;

class App : public ::testing::Test {
 protected:
  // Any script already named in the options is replaced by the text given here. All runs of a test
  // reuse one file name, which works because each run has ended before the next text is written.
  int Run(const std::string& script_text, Options options = {}) {
    const auto file = scripts_ / "app_test.script";
    sl::test::WriteBytes(file, script_text);
    options.script = file.string();
    return RunWith(std::move(options));
  }
  int RunWith(Options options) {
    // Taken before the options are moved into the Application, after which they could no longer be
    // read. The tests need the path because error messages and reports begin with it.
    script_file_ = options.script.value_or("");
    Application app(
        std::move(options),
        [this](Engine& engine, const std::string& dir) {
          // Counts over all runs of a test; unlike the two streams it is not reset between them.
          ++content_setups_;
          content_dir_ = dir;
          RegisterTestScenes(engine);
        },
        Application::AllSteps());
    out_.str("");
    err_.str("");
    return app.Run(out_, err_);
  }

  TempDir dir_;
  // Kept apart from dir_, so that tests listing dir_ see what the application created and not the
  // script.
  TempDir scripts_;
  std::string script_file_;
  int content_setups_ = 0;
  std::string content_dir_;
  std::ostringstream out_, err_;
};

TEST_F(App, ParsesTheWholeScriptBeforeAnyStepRuns) {
  EXPECT_EQ(Run("frames 5\ncall World/Probe Counter.Add 1\n\nbogus step\n"), kExitMalformed);
  EXPECT_EQ(err_.str(), script_file_ + ":4: unknown step \"bogus\"\n");
  EXPECT_EQ(content_setups_, 0);
  EXPECT_EQ(out_.str(), "");
}

TEST_F(App, RunsAScriptOnTheContentItSetsUp) {
  Options options;
  options.content = "/some/content";
  options.seed = 42;
  options.fps = 30;
  EXPECT_EQ(Run("seconds 1\nexpect scene Arena\n", options), kExitPassed) << err_.str();
  EXPECT_EQ(content_setups_, 1);
  EXPECT_EQ(content_dir_, "/some/content");
  // At 30 fps the one second takes 30 frames, and the run has one more outside that step: 31
  // frames, and 31 / 30 is 1.03333 s.
  EXPECT_EQ(out_.str(), script_file_ + ": 2 steps passed in 31 frames (1.03333 s)\n");
}

TEST_F(App, TheSeedMakesRandomNumbersRepeatable) {
  std::vector<int> first, second, other;
  const std::string profile = dir_ / "profile.db";
  // Drawn in the content set-up, right after seeding and before any frame.
  auto run = [&profile](std::uint64_t seed, std::vector<int>& into) {
    Options options;
    options.seed = seed;
    // The numbers are drawn during content set-up, so the run needs no game time.
    options.seconds = 0;
    options.profile = profile;
    StepTable steps = ScriptGrammar::Standard();
    Application app(
        options,
        [&into](Engine& engine, const std::string&) {
          RegisterTestScenes(engine);
          // Braces evaluate their elements from left to right, so the two draws are stored in the
          // order they were made. The wide range makes it very unlikely that seeds 7 and 8 give
          // the same pair.
          into = {engine.random().Range(0, 1 << 30), engine.random().Range(0, 1 << 30)};
        },
        std::move(steps));
    std::ostringstream out, err;
    EXPECT_EQ(app.Run(out, err), kExitPassed) << err.str();
  };
  run(7, first);
  run(7, second);
  run(8, other);
  EXPECT_EQ(first, second);
  EXPECT_NE(first, other);
}

// Run catches the SceneError thrown by the callback and prints its message unchanged with a line
// end. The message already names file, line and column, so no program name is put before it.
TEST_F(App, AContentErrorIsOneLineAndExit2) {
  Options options;
  options.script = std::nullopt;
  StepTable steps = ScriptGrammar::Standard();
  Application app(
      options, [](Engine&, const std::string&) { throw SceneError("build.json:2:3: bad"); },
      std::move(steps));
  std::ostringstream out, err;
  EXPECT_EQ(app.Run(out, err), kExitMalformed);
  EXPECT_EQ(err.str(), "build.json:2:3: bad\n");
}

TEST_F(App, WithoutAScriptRunsHeadlessForTheGivenSeconds) {
  Options options;
  options.seconds = 0.5;
  options.seed = 3;
  options.profile = dir_ / "profile.db";
  EXPECT_EQ(RunWith(options), kExitPassed) << err_.str();
  // Half a second at the default 60 fps is 30 frames. The seed is reported so that a run can be
  // repeated.
  EXPECT_EQ(out_.str(),
            "strikeline: ran 30 frames (0.5 s) headless at 60 fps with seed 3; open scene "
            "\"Arena\"\n");
}

// Makes an outer store current to show that a script run neither uses nor loses it. The first run
// saves 5 coins, the second starts from 0 again, and afterwards the outer store is current once
// more and still has no coins.
TEST_F(App, AScriptWithoutAProfileGetsAFreshStoreInMemoryForItsRunOnly) {
  MemoryStore outer;
  StoreRegistry::Scope scope(outer);
  EXPECT_EQ(Run("pref int coins 5\nexpect pref coins 5\n"), kExitPassed) << err_.str();
  EXPECT_EQ(Run("expect pref coins 0\n",
                [] {
                  Options o;
                  o.durable_writes = true;  // nothing to flush: still fine
                  return o;
                }()),
            kExitPassed)
      << err_.str();
  EXPECT_EQ(&StoreRegistry::Current(), &outer);
  EXPECT_EQ(outer.ReadInt("coins"), 0);
  // The variable must be set for the check that follows, which makes sure that no data directory
  // was created for the program.
  const char* data_home = std::getenv("XDG_DATA_HOME");
  ASSERT_NE(data_home, nullptr);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(data_home) / "strikeline"));
}

TEST_F(App, AScriptWithAProfileWritesTheFile) {
  Options options;
  options.profile = dir_ / "profile.db";
  options.durable_writes = true;
  EXPECT_EQ(Run("pref int coins 5\npref text name \"Jo Park\"\n", options), kExitPassed)
      << err_.str();
  // The run has put its store away by now, so the file is opened anew below and the values are
  // read from disk, not from the store that wrote them.
  EXPECT_FALSE(StoreRegistry::HasCurrent());
  SqliteStore profile(options.profile);
  EXPECT_EQ(profile.ReadInt("coins"), 5);
  EXPECT_EQ(profile.ReadText("name"), "Jo Park");
}

// Covers both refusals, a bad script and then failing content. The directory must stay entirely
// empty, so the profile may not be created early and removed afterwards by chance of a later step.
TEST_F(App, ARefusedRunCreatesNoProfile) {
  Options options;
  options.profile = dir_ / "new.db";
  EXPECT_EQ(Run("pref int coins 5\nbogus\n", options), kExitMalformed);
  options.script = std::nullopt;
  Application broken(
      options, [](Engine&, const std::string&) { throw SceneError("build.json:1:1: bad"); },
      Application::AllSteps());
  std::ostringstream out, err;
  EXPECT_EQ(broken.Run(out, err), kExitMalformed);
  EXPECT_EQ(dir_.Entries(), std::set<std::string>{});
}

TEST_F(App, AProfileThatCannotBeOpenedIsItsLineAndExit2BeforeAnyFrame) {
  // A directory where the file should be: nothing SQLite could open.
  std::filesystem::create_directory(dir_ / "profile.db");
  Options options;
  options.profile = dir_ / "profile.db";
  options.seconds = 1;
  EXPECT_EQ(RunWith(options), kExitProfileFailed);
  const std::string err = err_.str();
  EXPECT_TRUE(err.starts_with(options.profile + ": ")) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(out_.str(), "");
  // Just the directory made above is left: the failed attempt put no file beside it.
  EXPECT_EQ(dir_.Entries(), std::set<std::string>{"profile.db"});
}

// A step needs an entry in the table and a handler to run it. An entry without a handler could be
// parsed but not carried out, so both are checked, and a new step belongs in this list. The
// two-word names such as expect field are entries of their own.
TEST_F(App, EveryStepFileInstallsItsHandlers) {
  const StepTable all = Application::AllSteps();
  for (const char* step : {"load",
                           "frames",
                           "seconds",
                           "wait",
                           "call",
                           "set",
                           "move",
                           "message",
                           "expect active",
                           "expect field",
                           "expect scene",
                           "expect timescale",  // core
                           "pref",
                           "expect pref",  // store
                           "click",
                           "down",
                           "up",
                           "toggle",
                           "slide",
                           "expect text",
                           "expect fill",  // UI
                           "reply",
                           "expect platform-call"}) {  // adverts
    // Stops the test on a missing entry, since the next line dereferences the result.
    ASSERT_NE(all.Find(step), nullptr) << step;
    EXPECT_TRUE(all.Find(step)->handler) << step;
  }
}

}  // namespace
}  // namespace sl::app::test
