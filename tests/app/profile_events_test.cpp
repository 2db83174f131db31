// A writer killed at every point of its profile writes: each event of the
// game that writes the profile (a completion, a purchase, a reward, the
// seedings, the loadout) leaves it whole, with every key of the event or none.
//
// The writer is a child process that plays the events on a profile file with
// the game's own components and store. Every change it makes to its files
// through SQLite (a write, a truncation, a flush, a deletion) and the end of
// every profile write statement is a step; the child counts them and sends
// itself SIGKILL at step N, for every N of a clean run, with the default and
// the durable settings. After each kill the profile must hold exactly the
// events that were over, plus, when the kill came inside one, that event
// whole or not at all.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "audio/mm_sound_handler.h"
#include "frontend/inventory_handler.h"
#include "frontend/inventory_manager.h"
#include "frontend/main_menu_manager.h"
#include "mission/mission_complete_handler.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/store/sqlite_store.h"
#include "platform/store/store_registry.h"
#include "platform/ui/rich_text.h"
#include "profile/gameplay_statistic.h"
#include "profile/user_stats_holder.h"
#include "support/first_run_profile.h"
#include "support/temp_dir.h"

namespace sl::app::test {
namespace {

using sl::test::TempDir;

// ---------------------------------------------------------------- the events

// A profile's entries: "int key" or "text key" -> the value as text.
using Entries = std::map<std::string, std::string>;

struct Event {
  const char* name;
  Entries writes;
};

Entries Writes(std::span<const std::pair<const char*, int>> ints,
               std::span<const std::pair<const char*, const char*>> texts = {}) {
  Entries entries;
  for (const auto& [key, value] : ints) entries[std::string("int ") + key] = std::to_string(value);
  for (const auto& [key, value] : texts) entries[std::string("text ") + key] = value;
  return entries;
}
Entries Writes(std::initializer_list<std::pair<const char*, int>> ints,
               std::initializer_list<std::pair<const char*, const char*>> texts = {}) {
  return Writes(std::span(ints.begin(), ints.size()), std::span(texts.begin(), texts.size()));
}

// What the writer plays, in this order, on an empty profile; prices and
// rewards as the writer's scene sets them (PlayEvents).
const std::vector<Event> kEvents = {
    {"first-run seeding", Writes(sl::test::kFirstRunInts, sl::test::kFirstRunTexts)},
    {"sound seeding", Writes({{"isSound", 1}, {"SoundInitialize", 1}})},
    {"advert reward", Writes({{"currentCash", 5000}})},
    {"completion of level 1 of environment 2",
     Writes({{"currentCash", 6000}, {"TurrenEnvProgress", 2}})},
    {"purchase of item 3", Writes({{"currentCash", 4500}, {"isMp5", 1}})},
    {"purchase of a grenade pack", Writes({{"currentCash", 4000}, {"GrenadeCounter", 9}})},
    {"loadout", Writes({}, {{"weaponOne", "2Pistol"}, {"weaponTwo", "4MP5"}})},
};

// The profile after the first `n` events.
Entries After(std::size_t n) {
  Entries entries;
  for (std::size_t i = 0; i < n; ++i)
    for (const auto& [key, value] : kEvents[i].writes) entries[key] = value;
  return entries;
}

// ---------------------------------------------------------------- kill points (in the writer)

long g_steps = 0;
long g_kill_at = 0;  // 0: never

void Step() {
  if (++g_steps == g_kill_at) ::raise(SIGKILL);
}

// A file of the counting file system: its own header, then the real file.
struct CountedFile {
  sqlite3_file base;
  sqlite3_file* real;
};

sqlite3_vfs* g_real_vfs = nullptr;
sqlite3_vfs g_counting_vfs;

sqlite3_file* Real(sqlite3_file* file) {
  return reinterpret_cast<CountedFile*>(file)->real;
}
const sqlite3_io_methods& RealMethods(sqlite3_file* file) {
  return *Real(file)->pMethods;
}

int Close(sqlite3_file* f) {
  return RealMethods(f).xClose(Real(f));
}
int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
  return RealMethods(f).xRead(Real(f), data, amount, offset);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
  Step();
  return RealMethods(f).xWrite(Real(f), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  Step();
  return RealMethods(f).xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
  Step();
  return RealMethods(f).xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
  return RealMethods(f).xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
  return RealMethods(f).xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
  return RealMethods(f).xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
  return RealMethods(f).xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
  return RealMethods(f).xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
  return RealMethods(f).xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
  return RealMethods(f).xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return RealMethods(f).xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return RealMethods(f).xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
  RealMethods(f).xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int remove) {
  return RealMethods(f).xShmUnmap(Real(f), remove);
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
  return RealMethods(f).xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
  return RealMethods(f).xUnfetch(Real(f), offset, page);
}

const sqlite3_io_methods kCountedMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* out_flags) {
  auto* counted = reinterpret_cast<CountedFile*>(file);
  counted->real = reinterpret_cast<sqlite3_file*>(counted + 1);
  const int rc = g_real_vfs->xOpen(g_real_vfs, name, counted->real, flags, out_flags);
  // SQLite closes a file whose methods are set, also after a failed open.
  counted->base.pMethods = counted->real->pMethods ? &kCountedMethods : nullptr;
  return rc;
}

int Delete(sqlite3_vfs*, const char* name, int sync_dir) {
  Step();
  return g_real_vfs->xDelete(g_real_vfs, name, sync_dir);
}

// The end of each profile write statement (after its own commit, outside a
// transaction).
int OnStatementEnd(unsigned, void*, void* statement, void*) {
  const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
  if (sql && std::strncmp(sql, "INSERT", 6) == 0) Step();
  return 0;
}

int WatchConnection(sqlite3* db, char**, const sqlite3_api_routines*) {
  sqlite3_trace_v2(db, SQLITE_TRACE_PROFILE, OnStatementEnd, nullptr);
  return SQLITE_OK;
}

// Every connection opened from here on counts its steps.
void InstallKillPoints() {
  g_real_vfs = sqlite3_vfs_find(nullptr);
  g_counting_vfs = *g_real_vfs;
  g_counting_vfs.zName = "kill-points";
  g_counting_vfs.szOsFile = static_cast<int>(sizeof(CountedFile)) + g_real_vfs->szOsFile;
  g_counting_vfs.xOpen = Open;
  g_counting_vfs.xDelete = Delete;
  g_counting_vfs.pNext = nullptr;
  sqlite3_vfs_register(&g_counting_vfs, 1);
  sqlite3_auto_extension(reinterpret_cast<void (*)()>(WatchConnection));
}

// ---------------------------------------------------------------- the writer

// What the writer sends on its pipe: kBegin + i and kEnd + i around event i,
// then kSteps and the number of steps once the profile is closed.
enum Report : std::int32_t { kBegin = 1000, kEnd = 2000, kSteps = 3000 };

void Send(int fd, std::int32_t word) {
  if (::write(fd, &word, sizeof word) != sizeof word) ::_exit(3);
}

// The events of kEvents, played by the game's components as the menu and a
// level have them. Nothing outside the events writes the profile.
void PlayEvents(int fd) {
  constexpr double kDt = 1.0 / 60;
  Engine engine;
  engine.log().SetEnabled(false);
  std::vector<std::unique_ptr<AudioClip>> clicks;
  for (int i = 0; i < 5; ++i) clicks.push_back(std::make_unique<AudioClip>("click", 0.1));

  Entity& holder = engine.CreateEntity("Holder");
  holder.SetTag("MainDataHolder");
  auto* choice = holder.AddComponent<game::UserStatsHolder>();
  choice->selectedEnvID = 2;
  choice->selectedLevelID = 1;

  Entity& complete = engine.CreateEntity("MissionComplete");
  complete.SetActive(false);
  auto* completion = complete.AddComponent<game::MissionCompleteHandler>();
  completion->RewardedAmount = {1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000, 6000};

  auto* shop = engine.CreateEntity("Shop").AddComponent<game::InventoryHandler>();
  shop->weaponsAmount = {0, 0, 0, 1500, 2000, 2500, 3000, 4000, 500};

  std::size_t next = 0;
  auto event = [&](const std::function<void()>& body) {
    Send(fd, kBegin + static_cast<std::int32_t>(next));
    body();
    Send(fd, kEnd + static_cast<std::int32_t>(next));
    ++next;
  };

  event([&] {
    engine.CreateEntity("Seeding").AddComponent<game::GameplayStatistic>();
    engine.Step(kDt);
  });
  event([&] {
    Entity& sound = engine.CreateEntity("MenuSound");
    sound.AddComponent<AudioSource>();
    auto* handler = sound.AddComponent<game::MMSoundHandler>();
    for (auto& clip : clicks) handler->clickClip.push_back(clip.get());
  });
  event([] { game::MainMenuManager::PayAdvertReward(); });
  event([&] { complete.SetActive(true); });
  event([&] {
    shop->OnWeaponClick(3);
    shop->BtnBuy();
  });
  event([&] {
    shop->OnWeaponClick(game::InventoryHandler::kGrenadePack);
    shop->BtnBuy();
  });

  // The loadout reads the stored slots at its first run.
  Entity& panel = engine.CreateEntity("Loadout");
  auto* loadout = panel.AddComponent<game::InventoryManager>();
  loadout->eqiupWeaponOneText = engine.CreateEntity("One", &panel).AddComponent<RichText>();
  loadout->eqiupWeaponTwoText = engine.CreateEntity("Two", &panel).AddComponent<RichText>();
  Entity& button = engine.CreateEntity("MP5", &panel);
  engine.CreateEntity("Label", &button).AddComponent<RichText>()->text = "4MP5";
  engine.Step(kDt);
  event([&] {
    loadout->SelectedWeaponSlot(2);
    loadout->BtnEquipWeapon(&button);
  });
}

// In the child: plays the events on the profile at `path`, killed at step
// `kill_at` (0: never). Never returns.
[[noreturn]] void RunWriter(const std::filesystem::path& path, bool durable, long kill_at, int fd) {
  InstallKillPoints();
  g_kill_at = kill_at;
  try {
    SqliteStore::Options options;
    options.durable_writes = durable;
    SqliteStore store(path, options);
    StoreRegistry::Scope installed(store);
    PlayEvents(fd);
  } catch (const std::exception&) {
    ::_exit(2);
  }
  Send(fd, kSteps);
  Send(fd, static_cast<std::int32_t>(g_steps));
  ::_exit(0);
}

// ---------------------------------------------------------------- the checks

struct WriterRun {
  int status = 0;
  std::vector<std::int32_t> reports;
};

WriterRun RunWriterProcess(const std::filesystem::path& path, bool durable, long kill_at) {
  WriterRun run;
  int fds[2];
  if (::pipe(fds) != 0) return run;
  const pid_t child = ::fork();
  if (child < 0) return run;
  if (child == 0) {
    ::close(fds[0]);
    RunWriter(path, durable, kill_at, fds[1]);
  }
  ::close(fds[1]);
  for (std::int32_t word; ::read(fds[0], &word, sizeof word) == sizeof word;)
    run.reports.push_back(word);
  ::close(fds[0]);
  ::waitpid(child, &run.status, 0);
  return run;
}

// Every entry of the profile, opened as the game opens it after a crash.
Entries Dump(const std::filesystem::path& path) {
  SqliteStore reopened(path);
  Entries entries;
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  for (const char* kind : {"int", "text"}) {
    const std::string sql = std::string("SELECT key, value FROM ") + kind + "_entries";
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW)
      entries[std::string(kind) + " " +
              reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] =
          reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return entries;
}

std::string IntegrityCheck(const std::filesystem::path& path) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
  std::string result = "no answer";
  if (sqlite3_step(statement) == SQLITE_ROW)
    result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return result;
}

// The entries in which `found` differs from `expected`, as "KEY VALUE
// (expected VALUE)", "-" standing for an absent entry.
std::string Differences(const Entries& found, const Entries& expected) {
  std::string out;
  auto value = [](const Entries& entries, const std::string& key) {
    const auto it = entries.find(key);
    return it == entries.end() ? std::string("-") : it->second;
  };
  Entries keys = found;
  keys.insert(expected.begin(), expected.end());
  for (const auto& [key, unused] : keys) {
    if (value(found, key) == value(expected, key)) continue;
    if (!out.empty()) out += ", ";
    out += key + " " + value(found, key) + " (expected " + value(expected, key) + ")";
  }
  return out;
}

void RemoveProfile(const std::filesystem::path& path) {
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
}

class KilledWriter : public ::testing::TestWithParam<bool> {};

TEST_P(KilledWriter, LeavesEveryEventWholeOrNotBegun) {
  const bool durable = GetParam();
  TempDir dir;
  const auto empty = dir / "empty.db";
  { SqliteStore create(empty); }
  const auto path = dir / "profile.db";

  // A clean run: every event, and the number of steps to kill at.
  std::filesystem::copy_file(empty, path);
  const WriterRun clean = RunWriterProcess(path, durable, 0);
  ASSERT_TRUE(WIFEXITED(clean.status) && WEXITSTATUS(clean.status) == 0) << clean.status;
  ASSERT_GE(clean.reports.size(), 2u);
  ASSERT_EQ(clean.reports[clean.reports.size() - 2], kSteps);
  const long steps = clean.reports.back();
  ASSERT_EQ(Dump(path), After(kEvents.size()));
  RemoveProfile(path);

  // Kills inside each event, by what they left of it.
  std::vector<int> not_begun(kEvents.size()), whole(kEvents.size());
  for (long kill_at = 1; kill_at <= steps; ++kill_at) {
    std::filesystem::copy_file(empty, path);
    const WriterRun run = RunWriterProcess(path, durable, kill_at);
    ASSERT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL)
        << "step " << kill_at << ": the writer ended by itself, status " << run.status;
    std::size_t over = 0;
    bool inside = false;
    for (std::int32_t word : run.reports) {
      inside = word >= kBegin && word < kEnd;
      if (word >= kEnd && word < kSteps) over = static_cast<std::size_t>(word - kEnd) + 1;
    }
    const Entries found = Dump(path);
    ASSERT_EQ(IntegrityCheck(path), "ok") << "step " << kill_at;
    if (inside && found == After(over)) {
      ++not_begun[over];
    } else if (inside && found == After(over + 1)) {
      ++whole[over];
    } else if (found != After(over)) {
      FAIL() << "step " << kill_at << " of " << steps << ": killed "
             << (inside ? std::string("inside the ") + kEvents[over].name
                 : over ? std::string("after the ") + kEvents[over - 1].name
                        : std::string("before the events"))
             << ", the profile holds " << Differences(found, After(over))
             << (inside ? " (neither the event whole nor none of it)" : "");
    }
    RemoveProfile(path);
  }
  // A kill came after every write of every event, before the event's commit.
  for (std::size_t i = 0; i < kEvents.size(); ++i)
    EXPECT_GE(not_begun[i], static_cast<int>(kEvents[i].writes.size())) << kEvents[i].name;
  // A flush after the commit is a kill point that leaves the event whole.
  if (durable) {
    for (std::size_t i = 0; i < kEvents.size(); ++i) EXPECT_GE(whole[i], 1) << kEvents[i].name;
  }
}

INSTANTIATE_TEST_SUITE_P(Settings, KilledWriter, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Durable" : "Default"; });

}  // namespace
}  // namespace sl::app::test
