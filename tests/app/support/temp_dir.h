#pragma once
// A private directory per test, for profile files and the data folders the
// program is pointed at.

#include <filesystem>
#include <set>
#include <string>

namespace sl::app::test {

// A fresh, empty directory under the test temp dir, removed with all it holds
// when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  // Every file and directory below, as paths relative to this one.
  std::set<std::string> Entries() const;

 private:
  std::filesystem::path path_;
};

void WriteFile(const std::string& path, const std::string& bytes);

}  // namespace sl::app::test
