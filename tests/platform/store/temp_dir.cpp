/*
 * Gives a test its own directory on disk and the means to fill it and compare it. The constructor
 * makes the directory and the destructor reopens and deletes it, so a test may take permissions
 * away inside it. Snapshot walks a tree and uses ReadBytes for file contents; two snapshots taken
 * around an operation compare equal if names, kinds and readable bytes are unchanged.
 */
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace sl::test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::path(::testing::TempDir()) / "sl_store_XXXXXX").string();
  // mkdtemp writes the unique name over the X's in place, so pattern holds the real path
  // afterwards.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
  path_ = pattern;
}

TempDir::~TempDir() {
  // The error_code overloads keep filesystem errors from throwing out of the destructor.
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open also leaves the stream failed, so this one check catches it too.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::map<std::string, std::string> Snapshot(const std::filesystem::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    std::string name = std::filesystem::relative(entry.path(), dir).string();
    // Links are not followed here, so a link is recorded as "<other>" whatever it points to.
    auto status = entry.symlink_status();
    if (std::filesystem::is_directory(status))
      files[name] = "<dir>";
    else if (std::filesystem::is_regular_file(status))
      files[name] = (status.permissions() & std::filesystem::perms::owner_read) ==
                            std::filesystem::perms::none
                        ? "<unreadable>"
                        : ReadBytes(entry.path());
    else
      files[name] = "<other>";
  }
  return files;
}

}  // namespace sl::test
