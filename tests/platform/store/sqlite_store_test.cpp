// The SQLite store beyond the shared contract: the file it makes, reopening,
// sharing a profile, locks and write failures.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "platform/store/profile_file.h"
#include "platform/store/sqlite_store.h"
#include "platform/store/store_error.h"
#include "raw_db.h"
#include "support/temp_dir.h"

namespace sl {
namespace {

using test::RawDb;
using test::TempDir;

TEST(SqliteStoreTest, MissingFileBecomesAProfileWithItsDirectories) {
  TempDir dir;
  auto path = dir / "deep/er/strikeline/profile.db";
  { SqliteStore store(path); }
  ASSERT_TRUE(std::filesystem::is_regular_file(path));
  RawDb raw(path);
  EXPECT_EQ(raw.Query("PRAGMA application_id"), std::to_string(ProfileFile::kApplicationId));
  EXPECT_EQ(raw.Query("PRAGMA user_version"), std::to_string(ProfileFile::kSchemaVersion));
  EXPECT_EQ(raw.Query("PRAGMA journal_mode"), "wal");
  EXPECT_EQ(raw.Query("PRAGMA integrity_check"), "ok");
  // No leftovers of the temporary file the profile was built in.
  for (const auto& entry : std::filesystem::directory_iterator(path.parent_path()))
    EXPECT_EQ(entry.path().filename().string().find(".new-"), std::string::npos) << entry.path();
}

class SqliteStoreDurabilityTest : public ::testing::TestWithParam<bool> {};

TEST_P(SqliteStoreDurabilityTest, ReopenSeesEveryValue) {
  TempDir dir;
  SqliteStore::Options options;
  options.durable_writes = GetParam();
  {
    SqliteStore store(dir / "profile.db", options);
    store.WriteText("weaponOne", "2Pistol");
    store.WriteInt("currentCash", 12345);
    store.WriteInt("v1.0", 1);
    store.WriteInt("v1.0", 2);
    store.WriteText("weaponOne", "7GatlingGun");
  }
  SqliteStore store(dir / "profile.db", options);
  EXPECT_EQ(store.ReadText("weaponOne"), "7GatlingGun");
  EXPECT_EQ(store.ReadInt("currentCash"), 12345);
  EXPECT_EQ(store.ReadInt("v1.0"), 2);
  EXPECT_EQ(store.ReadInt("weaponOne"), 0);
}

INSTANTIATE_TEST_SUITE_P(BothModes, SqliteStoreDurabilityTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Durable" : "Default"; });

// What a writer killed before its log was folded in leaves: the file and the
// log beside it. The log's commits decide the profile, so the file's size is
// not held to its header then (a kill in the middle of folding the log in can
// leave the file longer or shorter than the header says).
TEST(SqliteStoreTest, AFileLeftWithTheLogOfAKilledWriterOpensWithEveryWrite) {
  TempDir dir;
  auto path = dir / "profile.db";
  SqliteStore store(path);
  for (int i = 0; i < 50; ++i) store.WriteText("key" + std::to_string(i), std::string(200, 'x'));
  ASSERT_GT(std::filesystem::file_size(dir / "profile.db-wal"), 0u);
  // A copy of the file and the log as they stand, with a page more on the file.
  test::WriteBytes(dir / "copy.db", test::ReadBytes(path) + std::string(4096, '\0'));
  test::WriteBytes(dir / "copy.db-wal", test::ReadBytes(dir / "profile.db-wal"));
  SqliteStore copy(dir / "copy.db");
  EXPECT_EQ(copy.ReadText("key49"), std::string(200, 'x'));
  EXPECT_EQ(test::IntegrityCheck(dir / "copy.db"), "ok");
}

TEST(SqliteStoreTest, TwoStoresOnOneFileSeeEachOthersWrites) {
  TempDir dir;
  auto path = dir / "profile.db";
  {
    SqliteStore a(path);
    SqliteStore b(path);
    for (int i = 0; i < 50; ++i) {
      a.WriteInt("GrenadeCounter", i);
      EXPECT_EQ(b.ReadInt("GrenadeCounter"), i);
      b.WriteText("weaponTwo", "w" + std::to_string(i));
      EXPECT_EQ(a.ReadText("weaponTwo"), "w" + std::to_string(i));
    }
    a.WriteInt("only-a", 1);
    b.WriteInt("only-b", 2);
    EXPECT_EQ(a.ReadInt("only-b"), 2);
    EXPECT_EQ(b.ReadInt("only-a"), 1);
  }
  EXPECT_EQ(test::IntegrityCheck(path), "ok");
  SqliteStore reopened(path);
  EXPECT_EQ(reopened.ReadInt("GrenadeCounter"), 49);
  EXPECT_EQ(reopened.ReadText("weaponTwo"), "w49");
}

// Another program holding the write lock for a moment makes a write wait, not fail.
TEST(SqliteStoreTest, WriteWaitsForAnotherWriter) {
  TempDir dir;
  auto path = dir / "profile.db";
  SqliteStore store(path);
  RawDb other(path);
  other.Exec("BEGIN IMMEDIATE; INSERT INTO int_entries VALUES ('other', 7);");
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    other.Exec("COMMIT");
  });
  EXPECT_NO_THROW(store.WriteInt("mine", 1));
  release.join();
  EXPECT_EQ(store.ReadInt("mine"), 1);
  EXPECT_EQ(store.ReadInt("other"), 7);
}

TEST(SqliteStoreTest, LockHeldPastTheTimeoutIsReportedAndLosesNothing) {
  TempDir dir;
  auto path = dir / "profile.db";
  SqliteStore::Options options;
  options.busy_timeout_ms = 30;
  SqliteStore store(path, options);
  store.WriteInt("currentCash", 100);
  RawDb other(path);
  other.Exec("BEGIN IMMEDIATE");
  try {
    store.WriteInt("currentCash", 200);
    ADD_FAILURE() << "the write should have failed";
  } catch (const StoreError& error) {
    std::string message = error.what();
    EXPECT_EQ(message.rfind(path.string() + ": cannot write integer \"currentCash\": ", 0), 0u)
        << message;
    EXPECT_EQ(message.find('\n'), std::string::npos);
  }
  other.Exec("ROLLBACK");
  EXPECT_EQ(store.ReadInt("currentCash"), 100);
  store.WriteInt("currentCash", 300);
  EXPECT_EQ(store.ReadInt("currentCash"), 300);
}

// A full disk, simulated by a file size limit in a child process: the write
// that does not fit throws, the ones acknowledged before it are kept, and the
// file stays sound.
TEST(SqliteStoreTest, WriteOnAFullDiskThrowsAndKeepsEarlierWrites) {
  TempDir dir;
  auto path = dir / "profile.db";
  { SqliteStore create(path); }
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(fds[0]);
    std::string report;
    int acknowledged = 0;
    try {
      SqliteStore store(path);
      std::signal(SIGXFSZ, SIG_IGN);
      rlimit limit{512 * 1024, 512 * 1024};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      const std::string big(64 * 1024, 'g');
      for (; acknowledged < 1000; ++acknowledged)
        store.WriteText("big" + std::to_string(acknowledged), big);
      report = "no error after 1000 writes";
    } catch (const StoreError& error) {
      report = error.what();
    }
    report = std::to_string(acknowledged) + "|" + report;
    [[maybe_unused]] auto n = ::write(fds[1], report.data(), report.size());
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string report;
  char buffer[512];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, n);
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  auto bar = report.find('|');
  ASSERT_NE(bar, std::string::npos) << report;
  int acknowledged = std::stoi(report.substr(0, bar));
  std::string message = report.substr(bar + 1);
  EXPECT_GT(acknowledged, 0);
  EXPECT_EQ(message.rfind(path.string() + ": cannot write text \"big", 0), 0u) << message;
  // The size limit fails the write of the log itself.
  EXPECT_NE(message.find("disk I/O error while writing"), std::string::npos) << message;

  EXPECT_EQ(test::IntegrityCheck(path), "ok");
  SqliteStore store(path);
  for (int i = 0; i < acknowledged; ++i)
    EXPECT_EQ(store.ReadText("big" + std::to_string(i)).size(), 64u * 1024) << i;
  EXPECT_EQ(store.ReadText("big" + std::to_string(acknowledged)), "");
}

}  // namespace
}  // namespace sl
