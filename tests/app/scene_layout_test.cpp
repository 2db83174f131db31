// The environment scenes are where their levels are made, edited by hand:
// one object a line, no line too long to read in an editor, each level's set
// under a comment naming the level. tools/format_scene.py lays a scene out so.

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <string>
#include <vector>

namespace sl::app::test {
namespace {

// The tool's limit; a longer line is a piece (or a list of them) written the
// way the scenes were once generated, all on one line.
constexpr std::size_t kLongestLine = 220;
constexpr int kLevelsPerEnvironment = 10;

std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Characters, not bytes: the comments are partly Chinese.
std::size_t CharacterCount(const std::string& line) {
  std::size_t count = 0;
  for (unsigned char c : line) count += (c & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

std::string Trimmed(const std::string& line) {
  const auto first = line.find_first_not_of(' ');
  return first == std::string::npos ? "" : line.substr(first);
}

class EnvironmentScene : public ::testing::TestWithParam<const char*> {
 protected:
  std::string path() const {
    return std::string(STRIKELINE_CONTENT_DIR) + "/scenes/" + GetParam() + ".json";
  }
};

TEST_P(EnvironmentScene, HasNoLineLongerThanTheLimit) {
  const auto lines = ReadLines(path());
  ASSERT_FALSE(lines.empty()) << path();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_LE(CharacterCount(lines[i]), kLongestLine)
        << path() << ":" << i + 1 << " is too long to edit by hand; run tools/format_scene.py "
        << path();
  }
}

TEST_P(EnvironmentScene, OpensEachLevelsSetUnderACommentNamingTheLevel) {
  const auto lines = ReadLines(path());
  for (int level = 1; level <= kLevelsPerEnvironment; ++level) {
    const std::string opening =
        "{\"path\": \"Levels/Level" + std::to_string(level) + "\", \"children\": [";
    const std::string comment = "// Level " + std::to_string(level) + ":";
    int found = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
      if (Trimmed(lines[i]) != opening) continue;
      ++found;
      EXPECT_EQ(Trimmed(lines[i - 1]).rfind(comment, 0), 0u)
          << path() << ":" << i + 1 << ": level " << level << "'s set has no \"" << comment
          << " ...\" line above it";
    }
    EXPECT_EQ(found, 1) << path() << ": level " << level
                        << "'s set should open on one line of its own, \"" << opening << "\"";
  }
}

INSTANTIATE_TEST_SUITE_P(Environments, EnvironmentScene,
                         ::testing::Values("1_scifi1", "2_scifi2", "3_scifi3"));

}  // namespace
}  // namespace sl::app::test
