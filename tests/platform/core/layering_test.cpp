#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

// Dependencies point one way: the engine never includes the game, and the
// engine kinds never include the frameworks built on them.
TEST(LayeringTest, EngineIncludesNoGameHeaderAndKindsIncludeNoFramework) {
  const fs::path src = fs::path(STRIKELINE_CONTENT_DIR).parent_path() / "src";
  const std::regex game_include(
      R"(#\s*include\s*"(profile|mission|combat|enemies|objectives|frontend|audio|adverts|app)/)");
  const std::regex framework_include(R"(#\s*include\s*"platform/(fps|tactical)/)");
  std::vector<std::string> faults;
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(src / "platform")) {
    if (!entry.is_regular_file()) continue;
    auto ext = entry.path().extension();
    if (ext != ".h" && ext != ".cpp") continue;
    ++files;
    const std::string rel = fs::relative(entry.path(), src).string();
    const bool is_framework =
        rel.rfind("platform/fps/", 0) == 0 || rel.rfind("platform/tactical/", 0) == 0;
    std::ifstream in(entry.path());
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
      ++n;
      if (std::regex_search(line, game_include))
        faults.push_back(rel + ":" + std::to_string(n) + ": " + line);
      if (!is_framework && std::regex_search(line, framework_include))
        faults.push_back(rel + ":" + std::to_string(n) + ": " + line);
    }
  }
  EXPECT_GT(files, 10);  // the scan found the engine at all
  for (auto& f : faults) ADD_FAILURE() << f;
}

}  // namespace
