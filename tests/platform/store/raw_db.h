#pragma once
// A bare SQLite connection, for building files behind the store's back and
// examining what it wrote.

#include <filesystem>
#include <string>

struct sqlite3;

namespace sl::test {

// Throws std::runtime_error on any failure.
class RawDb {
 public:
  explicit RawDb(const std::filesystem::path& path);
  ~RawDb();
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;
  void Exec(const std::string& sql);
  // First column of the first row as text, or "" when there is no row.
  std::string Query(const std::string& sql);
  sqlite3* get() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

// "ok" when the file passes SQLite's full integrity check.
std::string IntegrityCheck(const std::filesystem::path& path);

}  // namespace sl::test
