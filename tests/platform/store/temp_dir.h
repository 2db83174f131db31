#pragma once
// A private directory per test, and whole-file helpers for looking at what a
// store did (or did not do) to the files in it.

#include <filesystem>
#include <map>
#include <string>

namespace sl::test {

// A fresh directory under the test temp dir, removed (permissions restored
// first) when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);
// Every file and directory under `dir`: relative path -> bytes ("<dir>" for
// directories), to show that nothing in it changed.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& dir);

}  // namespace sl::test
