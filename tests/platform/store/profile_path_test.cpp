/*
 * Checks how the default profile path is chosen from the data directory and the home directory. A
 * table passes both values straight to DefaultProfilePath, a second test expects a StoreError when
 * neither is usable, and a last one lets the function read the real environment, with SavedEnv
 * restoring it afterwards.
 */
#include "platform/store/profile_path.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/store/store_error.h"

namespace sl {
namespace {

struct PathCase {
  // In both inputs a null pointer stands for a variable that is not set, as distinct from an empty
  // one.
  const char* xdg_data_home;
  const char* home;
  const char* expected;
};

class ProfilePathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(ProfilePathTest, FollowsTheDataDirectoryConvention) {
  const PathCase& c = GetParam();
  EXPECT_EQ(DefaultProfilePath(c.xdg_data_home, c.home).string(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProfilePathTest,
    ::testing::Values(PathCase{"/data", "/home/p", "/data/strikeline/profile.db"},
                      PathCase{"/data/", "/home/p", "/data/strikeline/profile.db"},
                      PathCase{nullptr, "/home/p", "/home/p/.local/share/strikeline/profile.db"},
                      PathCase{"", "/home/p", "/home/p/.local/share/strikeline/profile.db"},
                      // A relative data directory is ignored.
                      PathCase{"data", "/home/p", "/home/p/.local/share/strikeline/profile.db"},
                      PathCase{"/data", nullptr, "/data/strikeline/profile.db"}));

TEST(ProfilePathErrorTest, NoUsableDirectoryIsAnError) {
  // The cast gives the list one element type; a bare nullptr beside string literals would not
  // deduce.
  for (const char* home : {static_cast<const char*>(nullptr), "", "relative"}) {
    try {
      DefaultProfilePath(nullptr, home);
      ADD_FAILURE() << "no error for HOME=" << (home ? home : "(unset)");
    } catch (const StoreError& error) {
      EXPECT_NE(std::string(error.what()).find("neither XDG_DATA_HOME nor HOME"), std::string::npos)
          << error.what();
    }
  }
}

// Puts an environment variable back as it was.
class SavedEnv {
 public:
  explicit SavedEnv(const char* name) : name_(name) {
    if (const char* value = std::getenv(name)) value_ = value;
  }
  ~SavedEnv() {
    if (value_)
      ::setenv(name_, value_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  // The pointer is kept, not the text, so the name must outlive the object; the callers pass
  // literals.
  const char* name_;
  // Holds a copy, since setenv may invalidate what getenv returned. No value means the variable
  // was unset, which differs from set but empty.
  std::optional<std::string> value_;
};

TEST(ProfilePathEnvTest, ReadsTheEnvironment) {
  SavedEnv xdg("XDG_DATA_HOME"), home("HOME");
  ::setenv("XDG_DATA_HOME", "/env/data", 1);
  EXPECT_EQ(DefaultProfilePath().string(), "/env/data/strikeline/profile.db");
  ::unsetenv("XDG_DATA_HOME");
  ::setenv("HOME", "/env/home", 1);
  EXPECT_EQ(DefaultProfilePath().string(), "/env/home/.local/share/strikeline/profile.db");
}

}  // namespace
}  // namespace sl
