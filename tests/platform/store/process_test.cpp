// Several processes on one profile, and processes killed in the middle of
// writing: nothing acknowledged is lost and the file is never damaged.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/store/sqlite_store.h"
#include "platform/store/store_error.h"
#include "raw_db.h"
#include "support/temp_dir.h"

namespace sl {
namespace {

using test::TempDir;

constexpr int kKeys = 40;

// Write number n goes to one of kKeys keys, integers and texts in turn, so the
// last acknowledged write of every key can be told from the earlier ones.
std::string KeyOf(std::int32_t n) {
  return "key" + std::to_string(n % kKeys);
}
bool IsText(std::int32_t n) {
  return (n / kKeys) % 2 == 1;
}
std::string TextOf(std::int32_t n) {
  return "value " + std::to_string(n) + " 'quoted'";
}

// In the child: writes from `first` on, forever, sending the number of each
// write on `fd` once the store has acknowledged it. Never returns.
[[noreturn]] void WriteForever(const std::filesystem::path& path, std::int32_t first, bool durable,
                               int fd) {
  try {
    SqliteStore::Options options;
    options.durable_writes = durable;
    SqliteStore store(path, options);
    for (std::int32_t n = first;; ++n) {
      if (IsText(n))
        store.WriteText(KeyOf(n), TextOf(n));
      else
        store.WriteInt(KeyOf(n), n);
      if (::write(fd, &n, sizeof n) != sizeof n) ::_exit(3);
    }
  } catch (const StoreError&) {
    ::_exit(2);
  }
}

// What a key may hold after a kill: its last acknowledged write, or the one
// write that was under way when the kill came.
struct Expected {
  std::int32_t int_value = 0;
  std::string text_value;
};

// Every key holds its last acknowledged write, or the write that was under
// way when the kill came (which then becomes the expected value).
void CheckKeys(SqliteStore& store, std::map<std::string, Expected>& state, std::int32_t in_flight,
               int round) {
  for (int k = 0; k < kKeys; ++k) {
    std::string key = "key" + std::to_string(k);
    Expected& want = state[key];
    std::int32_t got_int = store.ReadInt(key);
    std::string got_text = store.ReadText(key);
    bool in_flight_here = KeyOf(in_flight) == key;
    if (in_flight_here && !IsText(in_flight) && got_int == in_flight) want.int_value = got_int;
    if (in_flight_here && IsText(in_flight) && got_text == TextOf(in_flight))
      want.text_value = got_text;
    ASSERT_EQ(got_int, want.int_value) << "round " << round << " key " << key;
    ASSERT_EQ(got_text, want.text_value) << "round " << round << " key " << key;
  }
}

TEST(CrashTest, KilledWritersLoseNoAcknowledgedWrite) {
  TempDir dir;
  auto path = dir / "profile.db";
  std::mt19937 random(20240613);
  std::map<std::string, Expected> state;  // what every key held after the last check
  std::int32_t next = 0;
  int rounds_with_writes = 0;
  const int kRounds = 24;

  for (int round = 0; round < kRounds; ++round) {
    // Every few rounds the kill comes during start-up (creating or checking
    // the file); otherwise at a random moment after the first acknowledged write.
    bool kill_in_startup = round % 6 == 0;
    int kill_after_us = kill_in_startup ? std::uniform_int_distribution<int>(0, 3000)(random)
                                        : std::uniform_int_distribution<int>(0, 40000)(random);
    bool durable = round % 8 == 7;
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      WriteForever(path, next, durable, fds[1]);
    }
    ::close(fds[1]);
    std::vector<std::int32_t> acked;
    std::int32_t n;
    if (!kill_in_startup && ::read(fds[0], &n, sizeof n) == sizeof n) acked.push_back(n);
    ::usleep(static_cast<useconds_t>(kill_after_us));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "round " << round << ": the writer stopped by itself, status " << status;

    while (::read(fds[0], &n, sizeof n) == sizeof n) acked.push_back(n);
    ::close(fds[0]);
    for (std::size_t i = 0; i < acked.size(); ++i)
      ASSERT_EQ(acked[i], next + static_cast<std::int32_t>(i));
    if (!acked.empty()) ++rounds_with_writes;

    // Apply the acknowledged writes; the write after the last one may or may
    // not have landed.
    for (std::int32_t w : acked) {
      if (IsText(w))
        state[KeyOf(w)].text_value = TextOf(w);
      else
        state[KeyOf(w)].int_value = w;
    }
    std::int32_t in_flight = next + static_cast<std::int32_t>(acked.size());

    {
      // Reopening is what the game does after a crash: it must accept the file.
      SqliteStore store(path);
      CheckKeys(store, state, in_flight, round);
    }
    ASSERT_EQ(test::IntegrityCheck(path), "ok") << "round " << round;
    if (HasFatalFailure()) return;
    // The next writer starts past the write that may have landed.
    next = in_flight + 1;
  }
  // Kills must have come in the middle of writing, or the test proves little.
  EXPECT_GE(rounds_with_writes, kRounds - kRounds / 6);
  EXPECT_GT(next, 1000);
}

// Two processes write the same profile at full speed: every write of both
// succeeds (waiting for the other's lock) and all are there afterwards.
TEST(ProcessTest, TwoProcessesWriteOneProfile) {
  TempDir dir;
  auto path = dir / "profile.db";
  { SqliteStore create(path); }
  const int kWrites = 400;
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(go[1]);
    char c;
    if (::read(go[0], &c, 1) != 1) ::_exit(4);
    try {
      SqliteStore store(path);
      for (int i = 0; i < kWrites; ++i) {
        store.WriteInt("child" + std::to_string(i), i);
        store.WriteText("shared", "child " + std::to_string(i));
        if (store.ReadInt("child" + std::to_string(i)) != i) ::_exit(3);
      }
    } catch (const StoreError&) {
      ::_exit(2);
    }
    ::_exit(0);
  }
  ::close(go[0]);
  SqliteStore store(path);
  ASSERT_EQ(::write(go[1], "g", 1), 1);
  ::close(go[1]);
  for (int i = 0; i < kWrites; ++i) {
    store.WriteInt("parent" + std::to_string(i), -i);
    store.WriteText("shared", "parent " + std::to_string(i));
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  ASSERT_EQ(WEXITSTATUS(status), 0) << "the child's writes failed";
  for (int i = 0; i < kWrites; ++i) {
    EXPECT_EQ(store.ReadInt("child" + std::to_string(i)), i);
    EXPECT_EQ(store.ReadInt("parent" + std::to_string(i)), -i);
  }
  std::string shared = store.ReadText("shared");
  EXPECT_TRUE(shared == "child 399" || shared == "parent 399") << shared;
  EXPECT_EQ(test::IntegrityCheck(path), "ok");
}

}  // namespace
}  // namespace sl
