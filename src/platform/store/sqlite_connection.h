#pragma once
// One SQLite connection with the error wording of the profile store: every
// failure becomes a StoreError naming the file. Used by the store and by the
// checks that run before a profile is opened for writing.

#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace sl {

class SqliteConnection {
 public:
  // `flags` are sqlite3_open_v2 flags. A connection is used by one thread at
  // a time, so SQLite's per-connection mutex is left out. `immutable`: read
  // the file as it stands, with no locks, log or index (only for a file no
  // one else writes while the connection is open).
  SqliteConnection(std::filesystem::path path, int flags, bool immutable = false);
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  sqlite3* get() const { return db_; }
  const std::filesystem::path& path() const { return path_; }

  // Runs SQL that returns no rows the caller needs; `what` says what was being
  // done ("cannot write the profile").
  void Exec(const char* sql, std::string_view what);
  // The first column of the first row, as text (empty when there is no row).
  std::string QueryText(const char* sql, std::string_view what);
  // A statement kept for the connection's lifetime; the caller finalizes it.
  sqlite3_stmt* Prepare(const char* sql, std::string_view what);

  // SQLite's message for the last failure, with the OS error when there was one.
  std::string LastError() const;
  // The primary result code (SQLITE_CORRUPT, SQLITE_BUSY, ...).
  int LastErrorCode() const;
  // Throws StoreError(path, what + ": " + LastError()).
  [[noreturn]] void Fail(std::string_view what) const;

 private:
  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
};

}  // namespace sl
