/*
 * Creates and removes a uniquely named directory for each object, and lists or writes files for
 * tests.
 */
#include "app/support/temp_dir.h"

#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

namespace sl::app::test {

TempDir::TempDir() {
  // Test programs run at once under ctest -j, each in a process of its own.
  static int made = 0;
  path_ = std::filesystem::path(::testing::TempDir()) /
          ("strikeline_app_" + std::to_string(::getpid()) + "_" + std::to_string(made++));
  // A leftover from an earlier process with the same id would otherwise make the directory start
  // out non-empty.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // The error-code overload reports failure without throwing a filesystem error out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::set<std::string> TempDir::Entries() const {
  std::set<std::string> out;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path_))
    out.insert(entry.path().lexically_relative(path_).string());
  return out;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  // The temporary stream closes at the end of this statement, so the bytes can be read back on
  // return.
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace sl::app::test
