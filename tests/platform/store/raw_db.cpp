/*
 * Wraps one SQLite connection for its lifetime and turns failed calls into exceptions carrying
 * SQLite's own message.
 */
#include "raw_db.h"

#include <sqlite3.h>

#include <stdexcept>

namespace sl::test {

RawDb::RawDb(const std::filesystem::path& path) {
  if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK)
    throw std::runtime_error("cannot open " + path.string() + ": " + sqlite3_errmsg(db_));
}

RawDb::~RawDb() {
  sqlite3_close(db_);
}

void RawDb::Exec(const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : "?";
    // SQLite allocated the message, so it is copied and freed before the throw.
    sqlite3_free(error);
    throw std::runtime_error(sql + ": " + message);
  }
}

// Only the first statement in `sql` is run, and it is stepped once; a NULL value also gives "".
std::string RawDb::Query(const std::string& sql) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
    throw std::runtime_error(sql + ": " + sqlite3_errmsg(db_));
  std::string result;
  int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW && sqlite3_column_text(stmt, 0))
    result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  // Copied before the finalize, because later calls on the connection may replace the message.
  std::string error = sqlite3_errmsg(db_);
  sqlite3_finalize(stmt);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw std::runtime_error(sql + ": " + error);
  return result;
}

std::string IntegrityCheck(const std::filesystem::path& path) {
  RawDb db(path);
  return db.Query("PRAGMA integrity_check");
}

}  // namespace sl::test
