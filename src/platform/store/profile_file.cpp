#include "platform/store/profile_file.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/store/sqlite_connection.h"
#include "platform/store/store_error.h"

namespace sl {
namespace {

constexpr int kHeaderSize = 100;
constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with its terminating zero
constexpr int kPageSizeOffset = 16;           // 2 bytes; 1 stands for 65536
constexpr int kChangeCounterOffset = 24;
constexpr int kPageCountOffset = 28;
constexpr int kApplicationIdOffset = 68;
constexpr int kValidForOffset = 92;  // the change counter the page count was written at

const char* const kSchema =
    "BEGIN;"
    "PRAGMA application_id = 1397510214;"  // kApplicationId
    "PRAGMA user_version = 1;"             // kSchemaVersion
    "CREATE TABLE int_entries (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) "
    "WITHOUT ROWID;"
    "CREATE TABLE text_entries (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) "
    "WITHOUT ROWID;"
    "COMMIT;";
static_assert(ProfileFile::kApplicationId == 1397510214u);
static_assert(ProfileFile::kSchemaVersion == 1);

std::string Errno(int error) {
  return std::strerror(error);
}

std::uint32_t BigEndian32(const unsigned char* bytes) {
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
         (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

bool Exists(const std::string& path, off_t* size = nullptr) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return false;
  if (size) *size = st.st_size;
  return true;
}

// A write-ahead log (or a rollback journal) with content beside the file: the
// file alone may be shorter or longer than its header says until SQLite has
// folded the log in (or rolled the journal back).
bool HasLogContent(const std::filesystem::path& path) {
  for (const char* suffix : {"-wal", "-journal"}) {
    off_t size = 0;
    if (Exists(path.string() + suffix, &size) && size > 0) return true;
  }
  return false;
}

// SQLite reads a file cut short as if the missing bytes were zeros, and the
// integrity check cannot tell a text that lost its last bytes ("2Pisto" for
// "2Pistol") from one that never had them: so the file's size must be what its
// header says, whole pages of the header's size.
void CheckSize(const std::filesystem::path& path, const unsigned char* header, off_t size) {
  const unsigned raw = (unsigned{header[kPageSizeOffset]} << 8) | header[kPageSizeOffset + 1];
  const std::uint64_t page = raw == 1 ? 65536 : raw;
  if (page < 512 || page > 65536 || (page & (page - 1)) != 0)
    throw StoreError(
        path, "the profile is damaged: its header gives a page size of " + std::to_string(raw));
  const auto bytes = static_cast<std::uint64_t>(size);
  if (bytes % page != 0)
    throw StoreError(path, "the profile is damaged: " + std::to_string(bytes) +
                               " bytes are not whole pages of " + std::to_string(page));
  // The header's page count holds only when written at the file's last change.
  const std::uint32_t pages = BigEndian32(header + kPageCountOffset);
  if (pages == 0 ||
      BigEndian32(header + kChangeCounterOffset) != BigEndian32(header + kValidForOffset) ||
      HasLogContent(path))
    return;
  if (bytes != pages * page)
    throw StoreError(path, "the profile is damaged: " +
                               std::string(bytes < pages * page ? "cut short at " : "grown to ") +
                               std::to_string(bytes) + " bytes, its header says " +
                               std::to_string(pages) + " pages of " + std::to_string(page));
}

// Reads the database header with plain file I/O, so that a file that is not
// ours never reaches SQLite at all.
void CheckHeader(const std::filesystem::path& path, off_t size) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) throw StoreError(path, "cannot read the profile: " + Errno(errno));
  unsigned char header[kHeaderSize];
  ssize_t got = 0;
  while (got < kHeaderSize) {
    ssize_t n = ::read(fd, header + got, kHeaderSize - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int error = errno;
      ::close(fd);
      throw StoreError(path, "cannot read the profile: " + Errno(error));
    }
    if (n == 0) break;
    got += n;
  }
  ::close(fd);
  if (size == 0) throw StoreError(path, "not a profile: the file is empty");
  if (got < static_cast<ssize_t>(sizeof kMagic) || std::memcmp(header, kMagic, sizeof kMagic) != 0)
    throw StoreError(path, "not a profile: not an SQLite database");
  if (got < kHeaderSize)
    throw StoreError(path,
                     "the profile is damaged: cut short at " + std::to_string(got) + " bytes");
  const std::uint32_t application_id = BigEndian32(header + kApplicationIdOffset);
  if (application_id != ProfileFile::kApplicationId) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", application_id);
    throw StoreError(path, std::string("not a profile: an SQLite database of another kind "
                                       "(application id ") +
                               text + ")");
  }
  CheckSize(path, header, size);
}

// Reasons for SQLite failures while checking, by what they mean to the player.
[[noreturn]] void FailCheck(const SqliteConnection& db) {
  int code = db.LastErrorCode();
  if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) db.Fail("the profile is damaged");
  if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
    db.Fail("the profile is locked by another program");
  db.Fail("cannot read the profile");
}

void CheckContents(const std::filesystem::path& path, int busy_timeout_ms) {
  // Without a log (or a rollback journal) beside it the file is the whole
  // profile, and SQLite may read it as it stands (immutable): a read-only open
  // of a profile in WAL mode would otherwise make a log and its index beside a
  // file it may refuse. With a log, its commits must be read too, through its
  // index.
  const bool whole = !Exists(path.string() + "-wal") && !Exists(path.string() + "-journal");
  SqliteConnection db(path, SQLITE_OPEN_READONLY, whole);
  sqlite3_busy_timeout(db.get(), busy_timeout_ms);
  auto query = [&](const char* sql) {
    try {
      return db.QueryText(sql, "");
    } catch (const StoreError&) {
      FailCheck(db);
    }
  };
  std::string version = query("PRAGMA user_version");
  if (version != std::to_string(ProfileFile::kSchemaVersion))
    throw StoreError(path, "not a profile this version can use: schema version " + version +
                               ", expected " + std::to_string(ProfileFile::kSchemaVersion));
  for (const char* table : {"int_entries", "text_entries"}) {
    std::string sql = std::string("SELECT key, value FROM ") + table + " LIMIT 0";
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &stmt, nullptr);
    sqlite3_finalize(stmt);
    if (rc == SQLITE_ERROR)
      throw StoreError(path, std::string("the profile is damaged: its table ") + table +
                                 " is missing or wrong (" + db.LastError() + ")");
    if (rc != SQLITE_OK) FailCheck(db);
  }
  // The profile holds a few dozen keys, so a full check costs well under a
  // millisecond and catches damage before anything is written over it.
  std::string verdict = query("PRAGMA integrity_check(1)");
  if (verdict != "ok") {
    const std::string noise = "*** in database main *** ";
    if (verdict.rfind(noise, 0) == 0) verdict.erase(0, noise.size());
    throw StoreError(path, "the profile is damaged: " + verdict);
  }
}

void RemoveQuietly(const std::filesystem::path& path) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"})
    ::unlink((path.string() + suffix).c_str());
}

void SyncPath(const std::filesystem::path& path, int flags) {
  int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) throw StoreError(path, "cannot create the profile: " + Errno(errno));
  int rc = ::fsync(fd);
  int error = errno;
  ::close(fd);
  // EINVAL: the file system has no flush for this kind of file (some cannot
  // flush directories); nothing more can be done there.
  if (rc != 0 && error != EINVAL)
    throw StoreError(path, "cannot create the profile: " + Errno(error));
}

}  // namespace

bool ProfileFile::CheckExisting(const std::filesystem::path& path, int busy_timeout_ms) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return false;
    throw StoreError(path, "cannot open the profile: " + Errno(errno));
  }
  if (S_ISDIR(st.st_mode)) throw StoreError(path, "not a profile: it is a directory");
  // Opening a pipe or a device could block or have side effects.
  if (!S_ISREG(st.st_mode)) throw StoreError(path, "not a profile: not a regular file");
  CheckHeader(path, st.st_size);
  const Companions before = CompanionsOf(path);
  try {
    CheckContents(path, busy_timeout_ms);
  } catch (const StoreError&) {
    RemoveNewCompanions(path, before);
    throw;
  }
  return true;
}

ProfileFile::Companions ProfileFile::CompanionsOf(const std::filesystem::path& path) {
  return {Exists(path.string() + "-wal"), Exists(path.string() + "-shm")};
}

void ProfileFile::RemoveNewCompanions(const std::filesystem::path& path, const Companions& before) {
  off_t log_size = 0;
  if (!before.log && Exists(path.string() + "-wal", &log_size) && log_size == 0)
    ::unlink((path.string() + "-wal").c_str());
  if (!before.index) ::unlink((path.string() + "-shm").c_str());
}

void ProfileFile::Create(const std::filesystem::path& path) {
  std::filesystem::path dir = path.parent_path();
  if (dir.empty()) dir = ".";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec)
    throw StoreError(path,
                     "cannot create the profile's directory " + dir.string() + ": " + ec.message());

  static std::atomic<unsigned> counter{0};
  std::filesystem::path temp = path;
  temp += ".new-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  RemoveQuietly(temp);
  // Made here rather than by SQLite so a refusal carries the OS's own reason.
  int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) throw StoreError(path, "cannot create the profile: " + Errno(errno));
  ::close(fd);
  try {
    {
      SqliteConnection db(temp, SQLITE_OPEN_READWRITE);
      db.Exec(kSchema, "cannot create the profile");
      if (db.QueryText("PRAGMA journal_mode = WAL", "cannot create the profile") != "wal")
        throw StoreError(path,
                         "cannot create the profile: this file system cannot hold a "
                         "write-ahead log");
      // Closing the only connection folds the log into the file and removes it,
      // so the single file linked below is the whole profile.
    }
    SyncPath(temp, O_RDONLY);
    if (::link(temp.c_str(), path.c_str()) != 0 && errno != EEXIST)
      throw StoreError(path, "cannot create the profile: " + Errno(errno));
    // EEXIST: another process created the profile first; its file stands.
    RemoveQuietly(temp);
    SyncPath(dir, O_RDONLY | O_DIRECTORY);
  } catch (const StoreError& error) {
    RemoveQuietly(temp);
    if (error.path() == path) throw;
    // Name the profile, not the temporary file, in the line the player sees.
    std::string reason = error.what();
    throw StoreError(path, reason.substr(temp.string().size() + 2));
  }
}

}  // namespace sl
