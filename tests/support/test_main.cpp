#include "support/test_main.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace sl::test {

namespace {

// Points XDG_DATA_HOME of the test program, and of every program it starts,
// at a directory of its own for the whole run: a test that forgets to name a
// profile then writes there, never into the player's ~/.local/share.
class DataHomeGuard : public ::testing::Environment {
 public:
  void SetUp() override {
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("strikeline_data_home_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    ::setenv("XDG_DATA_HOME", dir_.c_str(), 1);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

 private:
  std::filesystem::path dir_;
};

}  // namespace

int RunTests(int argc, char** argv, void (*install)(Installer& in)) {
  ::testing::InitGoogleTest(&argc, argv);
  Installer in;
  install(in);
  ::testing::AddGlobalTestEnvironment(new DataHomeGuard);
  return RUN_ALL_TESTS();
}

}  // namespace sl::test
