// Files that are not sound profiles are refused with one line naming the path
// and the reason, and are left exactly as they were.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <random>
#include <string>

#include "platform/store/profile_file.h"
#include "platform/store/sqlite_store.h"
#include "platform/store/store_error.h"
#include "raw_db.h"
#include "support/temp_dir.h"

namespace sl {
namespace {

using test::RawDb;
using test::TempDir;

// The damage cases cut, grow and overwrite files in steps of this size, so it must equal the page
// size of the profiles the store creates.
constexpr std::size_t kPage = 4096;

// The generator's sequence for a given seed is fixed by the C++ standard, so a case builds the
// same bytes on every run and a failure can be repeated.
std::string RandomBytes(std::size_t size, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

// A real profile spanning many pages, closed cleanly (no log beside it).
std::filesystem::path MakeProfile(const TempDir& dir) {
  auto path = dir / "profile.db";
  SqliteStore store(path);
  // Each key gets both a text and an integer. The texts alone take 400 * 150 = 60000 bytes, more
  // than 14 pages of 4096, so the fourth page that some cases overwrite is sure to exist.
  for (int i = 0; i < 400; ++i) {
    store.WriteText("key" + std::to_string(i), std::string(150, static_cast<char>('a' + i % 26)));
    store.WriteInt("key" + std::to_string(i), i);
  }
  // The store is a local, so it is closed by the time a caller cuts or overwrites the file.
  return path;
}

// Rewrites the whole file with the bytes at `offset` replaced. The size stays the same only while
// offset + bytes.size() lies within the file; an offset past the end throws std::out_of_range.
void Overwrite(const std::filesystem::path& path, std::size_t offset, const std::string& bytes) {
  std::string data = test::ReadBytes(path);
  data.replace(offset, bytes.size(), bytes);
  test::WriteBytes(path, data);
}

struct BadFile {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters and digits.
  const char* name;
  // Makes the bad file in the directory and returns the path to open.
  std::function<std::filesystem::path(const TempDir&)> make;
  // Matched as a prefix, so a reason may stop before a part that varies, such as a file size or a
  // system error.
  const char* reason;   // part of the message after "PATH: "
  bool needs_non_root;  // permission bits do not stop root
};

const BadFile kBadFiles[] = {
    {"RandomBytes",
     [](const TempDir& d) {
       // 8192 bytes are two whole pages, so the size is plausible and the content has to give the
       // file away.
       test::WriteBytes(d / "profile.db", RandomBytes(8192, 7));
       return d / "profile.db";
     },
     "not a profile: not an SQLite database", false},
    {"TextFile",
     [](const TempDir& d) {
       test::WriteBytes(d / "profile.db", "currentCash=5000\nweaponOne=2Pistol\n");
       return d / "profile.db";
     },
     "not a profile: not an SQLite database", false},
    {"EmptyFile",
     [](const TempDir& d) {
       test::WriteBytes(d / "profile.db", "");
       return d / "profile.db";
     },
     "not a profile: the file is empty", false},
    {"ForeignDatabase",
     [](const TempDir& d) {
       // No application id is set, so it keeps SQLite's default of 0, which the message shows as
       // 0x00000000.
       RawDb db(d / "scores.db");
       db.Exec(
           "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES "
           "('a', 1);");
       return d / "scores.db";
     },
     "not a profile: an SQLite database of another kind (application id 0x00000000)", false},
    {"ForeignDatabaseWithOurTables",
     [](const TempDir& d) {
       RawDb db(d / "other.db");
       // The tables carry the names a profile uses, so only the id tells this file apart: 42 is
       // 0x2a. Closing the only connection folds the log in and removes it, so other.db stands
       // alone when the store opens it.
       db.Exec(
           "PRAGMA journal_mode = WAL;"
           "CREATE TABLE int_entries (key TEXT PRIMARY KEY, value INTEGER) WITHOUT ROWID;"
           "CREATE TABLE text_entries (key TEXT PRIMARY KEY, value TEXT) WITHOUT ROWID;"
           "PRAGMA application_id = 42;");
       return d / "other.db";
     },
     "not a profile: an SQLite database of another kind (application id 0x0000002a)", false},
    {"NewerSchemaVersion",
     [](const TempDir& d) {
       RawDb db(d / "profile.db");
       // The id is the right one, so the refusal must come from the version.
       db.Exec("PRAGMA application_id = " + std::to_string(ProfileFile::kApplicationId) +
               "; PRAGMA user_version = 2; CREATE TABLE t (x);");
       return d / "profile.db";
     },
     "not a profile this version can use: schema version 2, expected 1", false},
    {"MarkerWithoutTables",
     [](const TempDir& d) {
       RawDb db(d / "profile.db");
       // Both id and version are right here, which leaves the missing table as the only ground for
       // refusal.
       db.Exec("PRAGMA application_id = " + std::to_string(ProfileFile::kApplicationId) +
               "; PRAGMA user_version = 1; CREATE TABLE t (x);");
       return d / "profile.db";
     },
     "the profile is damaged: its table int_entries is missing", false},
    {"ProfileCutInsideItsHeader",
     [](const TempDir& d) {
       auto path = MakeProfile(d);
       // SQLite's header is 100 bytes long and holds the application id at offset 68. At 60 bytes
       // the opening signature survives but the id does not, and the file must still be called
       // damaged rather than foreign.
       std::filesystem::resize_file(path, 60);
       return path;
     },
     "the profile is damaged: cut short at 60 bytes", false},
    {"ProfileCutByItsLastByte",
     [](const TempDir& d) {
       // Three pages; SQLite would read the missing byte as a zero: "2Pisto"
       // for "2Pistol".
       auto path = d / "profile.db";
       { SqliteStore(path).WriteText("weaponOne", "2Pistol"); }
       // Three pages are 12288 bytes, so one byte less gives the 12287 in the message. The
       // temporary store above is already closed at this point.
       std::filesystem::resize_file(path, std::filesystem::file_size(path) - 1);
       return path;
     },
     "the profile is damaged: 12287 bytes are not whole pages of 4096", false},
    {"ProfileCutByAPage",
     [](const TempDir& d) {
       auto path = MakeProfile(d);
       // The size is still a multiple of 4096, so only a comparison with the page count in the
       // header shows the loss.
       std::filesystem::resize_file(path, std::filesystem::file_size(path) - kPage);
       return path;
     },
     "the profile is damaged: cut short at", false},
    {"ProfileGrownByAPage",
     [](const TempDir& d) {
       auto path = MakeProfile(d);
       // resize_file fills the new page with zeros, while the header still gives the old page
       // count.
       std::filesystem::resize_file(path, std::filesystem::file_size(path) + kPage);
       return path;
     },
     "the profile is damaged: grown to", false},
    {"ProfileWithAnImpossiblePageSize",
     [](const TempDir& d) {
       auto path = MakeProfile(d);
       // The header keeps the page size at offset 16 as two bytes, high byte first: 0x03E8 is
       // 1000, which is not a power of two as SQLite requires.
       Overwrite(path, 16, std::string("\x03\xE8", 2));
       return path;
     },
     "the profile is damaged: its header gives a page size of 1000", false},
    {"GarbledProfileWithAnEmptyLogBeside",
     [](const TempDir& d) {
       // The check then reads through the log's index, which SQLite makes.
       auto path = MakeProfile(d);
       // Garbles the fourth page from byte 12296 to its end at 16384, sparing its first 8 bytes.
       // The file's size and header stay as they were.
       Overwrite(path, 3 * kPage + 8, RandomBytes(kPage - 8, 17));
       // The empty log is part of the snapshot too: it must survive the refusal still empty, and
       // an index left beside it would count as a new file.
       test::WriteBytes(d / "profile.db-wal", "");
       return path;
     },
     "the profile is damaged", false},
    {"ProfileCutToOnePage",
     [](const TempDir& d) {
       auto path = MakeProfile(d);
       std::filesystem::resize_file(path, kPage);
       return path;
     },
     "the profile is damaged", false},
    {"ProfileCutInHalf",
     [](const TempDir& d) {
       auto path = MakeProfile(d);
       // A whole number of pages halved is a multiple of 2048, so adding 123 always leaves a
       // partial page: 20 pages would become 41083 bytes, ten pages and 123 bytes.
       std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2 + 123);
       return path;
     },
     "the profile is damaged", false},
    {"ProfileWithGarbledSchemaPage",
     [](const TempDir& d) {
       auto path = MakeProfile(d);
       // Starts right after the 100-byte header, so id, version and page count still read
       // correctly and only the schema behind them is garbage.
       Overwrite(path, 100, RandomBytes(kPage - 100, 11));
       return path;
     },
     "the profile is damaged", false},
    {"ProfileWithGarbledDataPage",
     [](const TempDir& d) {
       auto path = MakeProfile(d);
       Overwrite(path, 3 * kPage + 8, RandomBytes(kPage - 8, 13));
       return path;
     },
     "the profile is damaged", false},
    {"Directory",
     [](const TempDir& d) {
       std::filesystem::create_directory(d / "profile.db");
       return d / "profile.db";
     },
     "not a profile: it is a directory", false},
    {"Fifo",
     [](const TempDir& d) {
       ::mkfifo((d / "profile.db").c_str(), 0600);
       // A plain open of a FIFO for reading blocks until a writer comes, so a store that tried it
       // would hang here instead of failing.
       return d / "profile.db";
     },
     "not a profile: not a regular file", false},
    {"ParentIsAFile",
     [](const TempDir& d) {
       test::WriteBytes(d / "strikeline", "a file, not a directory");
       // A regular file stands where a directory is needed, so no directory can be made below it.
       return d / "strikeline" / "sub" / "profile.db";
     },
     "cannot open the profile: Not a directory", false},
    {"DanglingSymbolicLink",
     [](const TempDir& d) {
       // The target's directory does not exist either. Followed, the link leads to nothing, yet
       // the name profile.db is already taken.
       std::filesystem::create_symlink(d / "elsewhere" / "gone.db", d / "profile.db");
       return d / "profile.db";
     },
     "cannot create the profile: the new file vanished", false},
    {"UnreadableFile",
     [](const TempDir& d) {
       auto path = MakeProfile(d);
       std::filesystem::permissions(path, std::filesystem::perms::none);
       return path;
     },
     "cannot read the profile: Permission denied", true},
    {"ReadOnlyFile",
     [](const TempDir& d) {
       auto path = MakeProfile(d);
       std::filesystem::permissions(path, std::filesystem::perms::owner_read);
       return path;
     },
     "cannot write the profile", true},
    {"DirectoryWithoutCreateRights",
     [](const TempDir& d) {
       std::filesystem::create_directory(d / "locked");
       // The directory can be listed and entered, but no new entry can be made in it.
       std::filesystem::permissions(
           d / "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
       return d / "locked" / "profile.db";
     },
     "cannot create the profile", true},
};

// GoogleTest finds this by argument type and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const BadFile& bad, std::ostream* out) {
  *out << bad.name;
}

// Every file that was there before is unchanged, and nothing new stands
// beside them: no log or index of SQLite's, no temporary file.
void ExpectUntouched(const std::map<std::string, std::string>& before,
                     const std::map<std::string, std::string>& after) {
  for (const auto& [name, bytes] : before) {
    auto it = after.find(name);
    if (it == after.end()) {
      ADD_FAILURE() << name << " was removed";
    } else if (it->second != bytes) {
      // Only the sizes are printed, as the contents may be binary; equal sizes mean that bytes
      // changed in place.
      ADD_FAILURE() << name << " changed: " << bytes.size() << " bytes before, "
                    << it->second.size() << " after";
    }
  }
  for (const auto& [name, bytes] : after)
    if (!before.count(name)) ADD_FAILURE() << name << " appeared";
}

class BadProfileTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadProfileTest, IsRefusedWithOneLineAndLeftUntouched) {
  const BadFile& bad = GetParam();
  if (bad.needs_non_root && ::geteuid() == 0)
    GTEST_SKIP() << "running as root: permission bits do not apply";
  TempDir dir;
  auto path = bad.make(dir);
  // Taken after the bad file is complete and before the store sees it, so that each difference
  // found later is the store's doing.
  auto before = test::Snapshot(dir.path());
  try {
    SqliteStore store(path);
    ADD_FAILURE() << "opened " << path;
  } catch (const StoreError& error) {
    std::string message = error.what();
    std::string expected_start = path.string() + ": " + bad.reason;
    // rfind with position 0 can match only at the very start, so this checks for a prefix. An
    // exception of another type is not caught and fails the test.
    EXPECT_EQ(message.rfind(expected_start, 0), 0u) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    EXPECT_EQ(error.path(), path);
  }
  ExpectUntouched(before, test::Snapshot(dir.path()));
}

INSTANTIATE_TEST_SUITE_P(Table, BadProfileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// The same refusal on every try: nothing the first attempt did makes the file
// acceptable or different.
TEST(BadProfileRepeatTest, ForeignDatabaseStaysRefused) {
  TempDir dir;
  auto path = dir / "other.db";
  {
    // The inner scope closes this connection, which folds its log into the file before the bytes
    // are read for comparison.
    RawDb db(path);
    db.Exec("PRAGMA journal_mode = WAL; CREATE TABLE notes (body TEXT);");
  }
  auto bytes = test::ReadBytes(path);
  for (int i = 0; i < 3; ++i) EXPECT_THROW(SqliteStore store(path), StoreError);
  EXPECT_EQ(test::ReadBytes(path), bytes);
}

}  // namespace
}  // namespace sl
