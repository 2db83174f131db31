#pragma once
// A private directory per test, and whole-file helpers for looking at what a
// store or the program did (or did not do) to the files in it.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace sl::test {

// A fresh, empty directory of this process's own under the test temp dir
// (test programs of several build trees may run at once), removed with all it
// holds, permissions restored first, when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }
  // Every file and directory below, as paths relative to this one.
  std::set<std::string> Entries() const;

 private:
  std::filesystem::path path_;
};

// Both throw std::runtime_error when the file cannot be read or written.
std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);
// Every file and directory under `dir`: relative path -> bytes ("<dir>" for
// directories), to show that nothing in it changed.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& dir);

}  // namespace sl::test
