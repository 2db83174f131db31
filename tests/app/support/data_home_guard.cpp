// Points XDG_DATA_HOME of this test program, and of every program it starts,
// at a directory of its own for the whole run: a test that forgets to name a
// profile then writes there, never into the player's ~/.local/share.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

namespace sl::app::test {
namespace {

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

[[maybe_unused]] ::testing::Environment* const kGuard =
    ::testing::AddGlobalTestEnvironment(new DataHomeGuard);

}  // namespace
}  // namespace sl::app::test
