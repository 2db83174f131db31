// The script's store steps on the profile the run installs.

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <tuple>

#include "app/application.h"
#include "app/exit_code.h"
#include "app/support/script_fixture.h"
#include "platform/store/memory_store.h"
#include "platform/store/sqlite_connection.h"
#include "platform/store/sqlite_store.h"
#include "platform/store/store_registry.h"
#include "support/temp_dir.h"

namespace sl::app::test {
namespace {

using sl::test::TempDir;

// The fixture takes the application's full set of steps, which includes the store steps. The scope
// is declared after the store it installs, so it is destroyed first and the registry never refers
// to a dead store; keep that order.
class StoreSteps : public ScriptFixture {
 protected:
  StoreSteps() { steps_ = Application::AllSteps(); }

  MemoryStore store_;
  StoreRegistry::Scope installed_{store_};
};

// The form of the expected value picks the entry to read: a bare number reads the integer entry, a
// quoted one the text entry. That is why `code` matches both "12" and 0. The debt value is the
// smallest int, which must survive parsing without overflow.
TEST_F(StoreSteps, WriteTheCurrentStoreAndReadItBack) {
  EXPECT_EQ(Run("pref int coins 300\n"
                "pref int debt -2147483648\n"
                "pref text name \"Jo Park\"\n"
                "pref text code 12\n"
                "expect pref coins 300\n"
                "expect pref debt -2147483648\n"
                "expect pref name \"Jo Park\"\n"
                "expect pref code \"12\"\n"
                "expect pref code 0\n"),
            kExitPassed)
      << Err();
  EXPECT_EQ(store_.ReadInt("coins"), 300);
  EXPECT_EQ(store_.ReadInt("debt"), INT_MIN);
  EXPECT_EQ(store_.ReadText("name"), "Jo Park");
  // `pref text` writes the text entry even of a number; the integer entry stays absent.
  EXPECT_EQ(store_.ReadText("code"), "12");
  EXPECT_EQ(store_.ReadInt("code"), 0);
}

// A word that merely starts with a digit, such as 2Pistol, is taken as text. A stored empty text
// and an absent key both read as "", so the script cannot tell them apart.
TEST_F(StoreSteps, ExpectReadsWhatTheGameWroteAndAbsentKeysReadZeroOrEmpty) {
  store_.WriteInt("level", 4);
  store_.WriteText("weapon", "2Pistol");
  store_.WriteText("blank", "");
  EXPECT_EQ(Run("expect pref level 4\n"
                "expect pref weapon 2Pistol\n"
                "expect pref blank \"\"\n"
                "expect pref missing 0\n"
                "expect pref missing \"\"\n"),
            kExitPassed)
      << Err();
}

class StoreStepFails : public StoreSteps,
                       public ::testing::WithParamInterface<std::tuple<const char*, const char*>> {
};

// The appended write is a marker: had the run gone on after the failure, `after` would read 1
// instead of the 0 of an absent key.
TEST_P(StoreStepFails, WithItsLineAndStopsTheRun) {
  const auto& [script, line] = GetParam();
  EXPECT_EQ(Run(std::string(script) + "\npref int after 1"), kExitFailed);
  EXPECT_EQ(Err(), std::string(line) + "\n");
  EXPECT_EQ(Out(), "");
  EXPECT_EQ(store_.ReadInt("after"), 0);
}

// Integers are printed from their parsed value, so +5 appears as 5, while texts are printed in
// quotes.
INSTANTIATE_TEST_SUITE_P(
    Expectations, StoreStepFails,
    ::testing::Values(std::tuple{"pref int coins 5\nexpect pref coins 6",
                                 "t.script:2: expected pref coins = 6, got 5"},
                      std::tuple{"pref int coins -5\nframes 1\nexpect pref coins +5",
                                 "t.script:3: expected pref coins = 5, got -5"},
                      std::tuple{"expect pref coins 1",
                                 "t.script:1: expected pref coins = 1, got 0"},
                      std::tuple{"pref text name Ann\nexpect pref name Bob",
                                 "t.script:2: expected pref name = \"Bob\", got \"Ann\""},
                      std::tuple{"expect pref name \"Bo Lin\"",
                                 "t.script:1: expected pref name = \"Bo Lin\", got \"\""},
                      std::tuple{"pref text name Ann\nexpect pref name \"\"",
                                 "t.script:2: expected pref name = \"\", got \"Ann\""},
                      // An integer entry and a text entry of one key are separate.
                      std::tuple{"pref text coins 5\nexpect pref coins 5",
                                 "t.script:2: expected pref coins = 5, got 0"},
                      std::tuple{"pref int coins 5\nexpect pref coins \"5\"",
                                 "t.script:2: expected pref coins = \"5\", got \"\""}));

TEST_F(StoreSteps, AWriteTheProfileRefusesEndsTheRunWithTheStoreLineAndExit2) {
  TempDir dir;
  const std::string path = dir / "profile.db";
  SqliteStore::Options no_wait;
  // With no busy timeout SQLite reports the held lock immediately instead of retrying until the
  // time is up.
  no_wait.busy_timeout_ms = 0;
  SqliteStore profile(path, no_wait);
  // This write comes before the lock is taken, so it succeeds and leaves a known value to compare
  // with at the end.
  profile.WriteInt("coins", 1);
  // Installs the file profile over the fixture's memory store for the rest of this test, so the
  // script's write goes to the database.
  StoreRegistry::Scope scope(profile);
  // Another program holding the write lock makes the next write fail at once.
  SqliteConnection other(path, SQLITE_OPEN_READWRITE);
  // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write and leave
  // the profile free for the script.
  other.Exec("BEGIN IMMEDIATE", "cannot lock the profile");

  EXPECT_EQ(Run("pref int coins 2\nframes 5"), kExitProfileFailed);
  const std::string err = Err();
  EXPECT_TRUE(err.starts_with(path + ": cannot write integer \"coins\": ")) << err;
  // A single newline means that the store's message is the only line, with no step error after it.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(engine_.frame(), 1u);  // the boot frame; nothing ran after the failed step
  // Ends the other connection's transaction, which changed nothing, so the 1 read next shows that
  // the refused write left the old value in place.
  other.Exec("ROLLBACK", "cannot unlock the profile");
  EXPECT_EQ(profile.ReadInt("coins"), 1);
}

}  // namespace
}  // namespace sl::app::test
