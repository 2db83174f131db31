/*
 * Gives a test a directory that lives as long as its TempDir object, with helpers that read, write
 * and record whole files. Snapshot takes file contents through ReadBytes, so two snapshots can be
 * compared as plain maps.
 */
#include "support/temp_dir.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include <gtest/gtest.h>

namespace sl::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern = (fs::path(::testing::TempDir()) / "strikeline_XXXXXX").string();
  // mkdtemp creates the directory and replaces the X's in place, so pattern holds the real path
  // afterwards.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
  path_ = pattern;
}

TempDir::~TempDir() {
  // A test may have taken rights away to see a write fail.
  std::error_code ec;
  // Each directory regains its rights before the increment descends into it; without them its
  // contents could not be listed or removed. Errors go to ec because a destructor must not throw.
  for (auto it = fs::recursive_directory_iterator(path_, ec);
       it != fs::recursive_directory_iterator(); it.increment(ec))
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  // The iterator yields only what lies below the root, so the root is restored separately.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path_, ec);
}

std::set<std::string> TempDir::Entries() const {
  std::set<std::string> out;
  // lexically_relative works on the path text alone, so a link is listed under its own name.
  for (const auto& entry : fs::recursive_directory_iterator(path_))
    out.insert(entry.path().lexically_relative(path_).string());
  return out;
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    std::string name = fs::relative(entry.path(), dir).string();
    // Looks at the entry itself without following links, so a link becomes "<other>" whatever it
    // points to. A file lacking owner read is marked instead of read, since ReadBytes could throw
    // and end the snapshot.
    auto status = entry.symlink_status();
    if (fs::is_directory(status))
      files[name] = "<dir>";
    else if (fs::is_regular_file(status))
      files[name] = (status.permissions() & fs::perms::owner_read) == fs::perms::none
                        ? "<unreadable>"
                        : ReadBytes(entry.path());
    else
      files[name] = "<other>";
  }
  return files;
}

}  // namespace sl::test
