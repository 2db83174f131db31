// Transactions: the writes of one event land together or not at all, on the
// in-memory store and the SQLite store alike; on the SQLite store, other
// connections see none of an event until it ends, and a failure at its end
// keeps none of it.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/store/memory_store.h"
#include "platform/store/sqlite_store.h"
#include "platform/store/store_error.h"
#include "raw_db.h"
#include "support/temp_dir.h"

namespace sl {
namespace {

using test::RawDb;
using test::TempDir;

struct MemoryFactory {
  std::unique_ptr<KeyValueStore> Make() { return std::make_unique<MemoryStore>(); }
};

struct SqliteFactory {
  TempDir dir;
  std::unique_ptr<KeyValueStore> Make() {
    return std::make_unique<SqliteStore>(dir / "profile.db");
  }
};

struct Thrown : std::runtime_error {
  Thrown() : std::runtime_error("thrown inside the scope") {}
};

// A profile a player has used: some cash, a weapon in slot one, one weapon
// owned. Nothing of "isAK47", "note" or "EW" is stored.
template <class Factory>
class TransactionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store.WriteInt("currentCash", 100);
    store.WriteText("weaponOne", "2Pistol");
    store.WriteInt("isMp5", 1);
  }
  void ExpectUntouched() {
    EXPECT_EQ(store.ReadInt("currentCash"), 100);
    EXPECT_EQ(store.ReadText("weaponOne"), "2Pistol");
    EXPECT_EQ(store.ReadInt("isMp5"), 1);
    EXPECT_EQ(store.ReadInt("isAK47"), 0);
    EXPECT_EQ(store.ReadText("note"), "");
    EXPECT_EQ(store.ReadInt("EW"), 0);
    EXPECT_EQ(store.ReadText("EW"), "");
  }

  Factory factory;
  std::unique_ptr<KeyValueStore> owned = factory.Make();
  KeyValueStore& store = *owned;
};

using Stores = ::testing::Types<MemoryFactory, SqliteFactory>;
TYPED_TEST_SUITE(TransactionTest, Stores);

TYPED_TEST(TransactionTest, ScopeLeftNormallyKeepsEveryWriteAndItsReadsSeeThem) {
  KeyValueStore& store = this->store;
  {
    StoreTransaction purchase(store);
    EXPECT_TRUE(store.InTransaction());
    store.WriteInt("currentCash", store.ReadInt("currentCash") - 60);
    EXPECT_EQ(store.ReadInt("currentCash"), 40);
    store.WriteInt("isAK47", 1);
    store.WriteText("note", "bought");
    EXPECT_EQ(store.ReadInt("isAK47"), 1);
    EXPECT_EQ(store.ReadText("note"), "bought");
  }
  EXPECT_FALSE(store.InTransaction());
  EXPECT_EQ(store.ReadInt("currentCash"), 40);
  EXPECT_EQ(store.ReadInt("isAK47"), 1);
  EXPECT_EQ(store.ReadText("note"), "bought");
}

// Replaced values come back, new keys go, a key written twice ends at what it
// held before both, and the integer and text of one key stay apart.
TYPED_TEST(TransactionTest, ScopeLeftByAnExceptionPutsBackWhatItsWritesReplaced) {
  KeyValueStore& store = this->store;
  try {
    StoreTransaction event(store);
    store.WriteInt("currentCash", 200);
    store.WriteInt("currentCash", 300);
    store.WriteText("weaponOne", "7GatlingGun");
    store.WriteInt("isMp5", 0);
    store.WriteInt("isAK47", 1);
    store.WriteText("note", "half");
    store.WriteText("EW", "text of EW");
    store.WriteInt("EW", 4);
    throw Thrown();
  } catch (const Thrown&) {
  }
  EXPECT_FALSE(store.InTransaction());
  this->ExpectUntouched();
  // The store goes on as before: the next event is kept.
  {
    StoreTransaction event(store);
    store.WriteInt("isAK47", 1);
  }
  EXPECT_EQ(store.ReadInt("isAK47"), 1);
}

TYPED_TEST(TransactionTest, InnerScopeJoinsTheOuterOne) {
  KeyValueStore& store = this->store;
  try {
    StoreTransaction outer(store);
    store.WriteInt("currentCash", 40);
    {
      StoreTransaction inner(store);
      store.WriteInt("isAK47", 1);
      store.WriteText("note", "inner");
    }
    EXPECT_EQ(store.ReadInt("isAK47"), 1);
    EXPECT_TRUE(store.InTransaction());
    throw Thrown();
  } catch (const Thrown&) {
  }
  // What the inner scope kept belonged to the outer one, and went with it.
  this->ExpectUntouched();
}

TYPED_TEST(TransactionTest, InnerScopeLeftByAnExceptionUndoesItsOwnWritesAlone) {
  KeyValueStore& store = this->store;
  {
    StoreTransaction outer(store);
    store.WriteInt("currentCash", 40);
    try {
      StoreTransaction inner(store);
      store.WriteInt("currentCash", 7);
      store.WriteInt("isAK47", 1);
      throw Thrown();
    } catch (const Thrown&) {
    }
    EXPECT_EQ(store.ReadInt("currentCash"), 40);
    EXPECT_EQ(store.ReadInt("isAK47"), 0);
    store.WriteText("note", "after the inner one");
  }
  EXPECT_EQ(store.ReadInt("currentCash"), 40);
  EXPECT_EQ(store.ReadInt("isAK47"), 0);
  EXPECT_EQ(store.ReadText("note"), "after the inner one");
}

// ---------------------------------------------------------------- SQLite only

TEST(SqliteTransactionTest, OtherStoresSeeNoneOfAnEventUntilItEnds) {
  TempDir dir;
  SqliteStore game(dir / "profile.db");
  SqliteStore other(dir / "profile.db");
  game.WriteInt("currentCash", 2000);
  {
    StoreTransaction purchase(game);
    game.WriteInt("currentCash", 500);
    EXPECT_EQ(other.ReadInt("currentCash"), 2000);
    game.WriteInt("isMp5", 1);
    EXPECT_EQ(other.ReadInt("currentCash"), 2000);
    EXPECT_EQ(other.ReadInt("isMp5"), 0);
  }
  EXPECT_EQ(other.ReadInt("currentCash"), 500);
  EXPECT_EQ(other.ReadInt("isMp5"), 1);
}

// The write lock is taken when the event begins: held elsewhere past the busy
// timeout, the event fails before it writes anything, with one line.
TEST(SqliteTransactionTest, AnEventThatCannotLockTheProfileFailsAtItsStart) {
  TempDir dir;
  const auto path = dir / "profile.db";
  SqliteStore::Options options;
  options.busy_timeout_ms = 30;
  SqliteStore store(path, options);
  store.WriteInt("currentCash", 100);
  RawDb other(path);
  other.Exec("BEGIN IMMEDIATE");
  try {
    StoreTransaction event(store);
    ADD_FAILURE() << "the event should not have begun";
  } catch (const StoreError& error) {
    EXPECT_EQ(std::string(error.what()),
              path.string() + ": cannot write the profile: database is locked");
  }
  EXPECT_FALSE(store.InTransaction());
  other.Exec("ROLLBACK");
  {
    StoreTransaction event(store);
    store.WriteInt("currentCash", 300);
  }
  EXPECT_EQ(store.ReadInt("currentCash"), 300);
}

// Runs `body` in a child process whose file size limit stands for a full
// disk, and returns what it reports.
std::string InChildWithFullDisk(rlim_t limit, const std::function<std::string()>& body) {
  int fds[2];
  if (::pipe(fds) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child < 0) return "no fork";
  if (child == 0) {
    ::close(fds[0]);
    std::string report;
    try {
      std::signal(SIGXFSZ, SIG_IGN);
      // The hard limit stays open, so the body may lift the soft one again.
      rlimit size{limit, RLIM_INFINITY};
      ::setrlimit(RLIMIT_FSIZE, &size);
      report = body();
    } catch (const StoreError& error) {
      report = std::string("outside the event: ") + error.what();
    }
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
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return "the child ended with status " + std::to_string(status);
  return report;
}

void ExpectNoneOfTheEvent(const std::filesystem::path& path) {
  EXPECT_EQ(test::IntegrityCheck(path), "ok");
  SqliteStore store(path);
  EXPECT_EQ(store.ReadInt("currentCash"), 100);
  EXPECT_EQ(store.ReadText("big0"), "");
  EXPECT_EQ(store.ReadInt("after"), 0);
}

// The commit's log runs into the limit: the scope's end throws, and none of
// the event's writes is kept, in the store or on the disk.
TEST(SqliteTransactionTest, AnEventWhoseCommitFailsKeepsNoneOfItsWrites) {
  TempDir dir;
  const auto path = dir / "profile.db";
  SqliteStore(path).WriteInt("currentCash", 100);
  const std::string report = InChildWithFullDisk(256 * 1024, [&] {
    SqliteStore store(path);
    try {
      StoreTransaction event(store);
      store.WriteInt("currentCash", 50);
      // Well within the page cache, so that only the commit writes the log.
      for (int i = 0; i < 8; ++i)
        store.WriteText("big" + std::to_string(i), std::string(64 * 1024, 'g'));
      return std::string("the commit did not fail");
    } catch (const StoreError& error) {
      return std::string(store.InTransaction() ? "open" : "closed") + "|" +
             std::to_string(store.ReadInt("currentCash")) + "|" + store.ReadText("big0") + "|" +
             error.what();
    }
  });
  const std::string seen =
      "closed|100||" + path.string() + ": cannot write the profile: disk I/O error while writing";
  EXPECT_EQ(report.substr(0, seen.size()), seen) << report;
  EXPECT_EQ(report.find('\n'), std::string::npos) << report;
  ExpectNoneOfTheEvent(path);
}

// A write that fails half-way through an event makes SQLite drop the whole
// transaction. Code that caught the error and wrote on would otherwise store
// that write on its own: it is refused, and so is the scope's end.
TEST(SqliteTransactionTest, AWriteAfterAFailureThatEndedTheEventIsRefused) {
  TempDir dir;
  const auto path = dir / "profile.db";
  SqliteStore(path).WriteInt("currentCash", 100);
  const std::string report = InChildWithFullDisk(256 * 1024, [&] {
    SqliteStore store(path);
    std::string seen;
    try {
      StoreTransaction event(store);
      store.WriteInt("currentCash", 50);
      try {
        // Past the page cache: the writes spill into the log and run into the limit.
        for (int i = 0; i < 64; ++i)
          store.WriteText("big" + std::to_string(i), std::string(64 * 1024, 'g'));
        return std::string("the writes did not fail");
      } catch (const StoreError&) {
      }
      rlimit open{RLIM_INFINITY, RLIM_INFINITY};
      ::setrlimit(RLIMIT_FSIZE, &open);
      try {
        store.WriteInt("after", 1);
        seen = "the write after the failure was taken";
      } catch (const StoreError& error) {
        seen = error.what();
      }
    } catch (const StoreError& error) {
      return seen + "|" + error.what();
    }
    return seen + "|the scope ended without an error";
  });
  EXPECT_EQ(report, path.string() +
                        ": cannot write integer \"after\": an earlier failure undid the writes it "
                        "belongs with|" +
                        path.string() +
                        ": cannot write the profile: an earlier failure undid this event's writes");
  ExpectNoneOfTheEvent(path);
}

}  // namespace
}  // namespace sl
