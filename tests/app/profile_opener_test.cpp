/*
 * Opens stores from hand-built options and casts the result to see which kind of store came back.
 * A script with no profile named must get a store in memory; a named profile, or a run with no
 * script, must get a SQLite file at the expected path that carries the run's durability setting.
 */
#include "app/profile_opener.h"

#include <gtest/gtest.h>

#include "platform/store/memory_store.h"
#include "platform/store/profile_path.h"
#include "platform/store/sqlite_store.h"
#include "support/temp_dir.h"

namespace sl::app::test {
namespace {

using sl::test::TempDir;

TEST(ProfileOpener, AScriptWithoutAProfileGetsAFreshStoreInMemory) {
  Options options;
  options.script = "t.script";
  // Asking for durable writes must not turn the store into a file.
  options.durable_writes = true;
  const auto first = ProfileOpener::Open(options);
  ASSERT_NE(dynamic_cast<MemoryStore*>(first.get()), nullptr);
  first->WriteInt("coins", 5);
  // The first store still holds coins = 5 here, so reading 0 shows that the second one shares
  // nothing with it.
  EXPECT_EQ(ProfileOpener::Open(options)->ReadInt("coins"), 0);
}

struct FileCase {
  bool script;
  bool named;  // --profile given
  bool durable;
};

class ProfileOpenerFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(ProfileOpenerFile, OpensTheSqliteProfileWithTheRunsOptions) {
  TempDir dir;
  Options options;
  if (GetParam().script) options.script = "t.script";
  if (GetParam().named) options.profile = dir / "named.db";
  options.durable_writes = GetParam().durable;
  const auto store = ProfileOpener::Open(options);
  const auto* sqlite = dynamic_cast<SqliteStore*>(store.get());
  ASSERT_NE(sqlite, nullptr);
  // The test program's XDG_DATA_HOME is a directory of its own (data_home_guard.cpp).
  EXPECT_EQ(sqlite->path(),
            GetParam().named ? std::filesystem::path(dir / "named.db") : DefaultProfilePath());
  EXPECT_EQ(sqlite->options().durable_writes, GetParam().durable);
  EXPECT_TRUE(std::filesystem::exists(sqlite->path()));
}

// A script without a name is left out, as it opens no file.
INSTANTIATE_TEST_SUITE_P(Runs, ProfileOpenerFile,
                         ::testing::Values(FileCase{true, true, false}, FileCase{true, true, true},
                                           FileCase{false, true, true},
                                           FileCase{false, false, false},
                                           FileCase{false, false, true}));

}  // namespace
}  // namespace sl::app::test
