/*
 * Opens one SQLite handle, owns it until destruction and turns failures into StoreError
 * exceptions. Exec, QueryText and Prepare run or compile SQL on that handle; when one fails,
 * LastError joins SQLite's message with the I/O step and the OS's reason where they are known.
 * That text describes the handle's latest call, so it has to be read before another call on the
 * connection replaces it.
 */
#include "platform/store/sqlite_connection.h"

#include <sqlite3.h>

#include <cstring>
#include <string>

#include "platform/store/store_error.h"

namespace sl {
namespace {

const char* IoStep(int extended_code) {
  switch (extended_code) {
    case SQLITE_IOERR_READ:
    case SQLITE_IOERR_SHORT_READ:
      return "reading";
    case SQLITE_IOERR_WRITE:
      return "writing";
    case SQLITE_IOERR_FSYNC:
    case SQLITE_IOERR_DIR_FSYNC:
      return "flushing to the disk";
    case SQLITE_IOERR_TRUNCATE:
      return "truncating";
    case SQLITE_IOERR_FSTAT:
      return "reading the file's size";
    case SQLITE_IOERR_LOCK:
    case SQLITE_IOERR_RDLOCK:
    case SQLITE_IOERR_UNLOCK:
    case SQLITE_IOERR_CHECKRESERVEDLOCK:
      return "locking";
    case SQLITE_IOERR_SHMOPEN:
    case SQLITE_IOERR_SHMSIZE:
    case SQLITE_IOERR_SHMMAP:
    case SQLITE_IOERR_SHMLOCK:
      return "using the shared index";
    case SQLITE_IOERR_DELETE:
      return "deleting the log";
    default:
      return nullptr;
  }
}

// "file:///abs/path?immutable=1", the path's bytes percent-encoded where a
// URI would read them otherwise.
std::string ImmutableUri(const std::filesystem::path& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  for (const unsigned char c : (ec ? path : absolute).string()) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (plain || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      // High half first, then low: '?' is 0x3F and becomes "%3F"; left plain it would end the path
      // and start the query. The byte is unsigned, so both indexes stay within 0 to 15.
      uri += kHex[c >> 4];
      uri += kHex[c & 0xF];
    }
  }
  return uri + "?immutable=1";
}

}  // namespace

SqliteConnection::SqliteConnection(std::filesystem::path path, int flags, bool immutable)
    : path_(std::move(path)) {
  flags |= SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
  std::string name = path_.string();
  if (immutable) {
    name = ImmutableUri(path_);
    flags |= SQLITE_OPEN_URI;
  }
  int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    std::string reason = "cannot open the profile: ";
    // A failed open usually still yields a handle, which holds the message and must be closed; it
    // is null when SQLite could not allocate one. The destructor does not run after a throwing
    // constructor, so the close happens here, once the message is copied.
    reason += db_ ? LastError() : sqlite3_errstr(rc);
    sqlite3_close_v2(db_);
    db_ = nullptr;
    throw StoreError(path_, reason);
  }
}

SqliteConnection::~SqliteConnection() {
  sqlite3_close_v2(db_);
}

void SqliteConnection::Exec(const char* sql, std::string_view what) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(what);
}

std::string SqliteConnection::QueryText(const char* sql, std::string_view what) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) Fail(what);
  std::string result;
  int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    // Fetched before the byte count, because this call may convert the value to text and the count
    // must be that of the converted form. SQL NULL gives a null pointer and leaves the result
    // empty.
    const auto* text = sqlite3_column_text(stmt, 0);
    if (text) result.assign(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt, 0));
  } else if (rc != SQLITE_DONE) {
    // Fail would throw before the statement is finalized and leak it, so the message is built
    // first and thrown afterwards.
    std::string reason = std::string(what) + ": " + LastError();
    sqlite3_finalize(stmt);
    throw StoreError(path_, reason);
  }
  sqlite3_finalize(stmt);
  return result;
}

sqlite3_stmt* SqliteConnection::Prepare(const char* sql, std::string_view what) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
    Fail(what);
  return stmt;
}

std::string SqliteConnection::LastError() const {
  std::string message = sqlite3_errmsg(db_);
  int extended = sqlite3_extended_errcode(db_);
  int code = extended & 0xFF;  // the primary code of an extended one
  // SQLite's message for every I/O failure is the same "disk I/O error"; say
  // which step failed, and why when the OS told.
  if (code == SQLITE_IOERR) {
    if (const char* step = IoStep(extended)) {
      message += " while ";
      message += step;
    }
  }
  int os_error = sqlite3_system_errno(db_);
  if (os_error != 0 && (code == SQLITE_IOERR || code == SQLITE_CANTOPEN || code == SQLITE_FULL ||
                        code == SQLITE_READONLY || code == SQLITE_PERM)) {
    message += " (";
    message += std::strerror(os_error);
    message += ")";
  }
  return message;
}

int SqliteConnection::LastErrorCode() const {
  // SQLITE_OPEN_EXRESCODE makes sqlite3_errcode return extended codes; the low byte is the primary
  // one, so SQLITE_IOERR_READ (266) gives SQLITE_IOERR (10).
  return sqlite3_errcode(db_) & 0xFF;
}

void SqliteConnection::Fail(std::string_view what) const {
  throw StoreError(path_, std::string(what) + ": " + LastError());
}

}  // namespace sl
