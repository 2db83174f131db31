// The level data check (--check-content) on a content folder, an input as
// the content target's (fuzz_support.h, WriteFolder): checked alone, and
// played after another folder, whose templates its scenes may then use (the
// objectives tests' small clean folder: after the shipped content each input
// would take the shipped scenes' reading, half a second under the
// sanitizers). The
// check answers 0 with one line on `out` (the levels agree), 1 with a line
// per mismatch on `err`, each "SCENE: level N: ...", or 2 with one line on
// `err` (a file it cannot read), and never anything else.

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "objectives/level_data_check.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void Check(const std::vector<std::filesystem::path>& folders) {
  using sl::fuzz::Finding;
  std::ostringstream out, err;
  const int exit = game::RunLevelDataCheck(folders, out, err);
  const std::string o = out.str(), e = err.str();
  const std::vector<std::string> said = Lines(o), complained = Lines(e);
  if ((!o.empty() && !o.ends_with('\n')) || (!e.empty() && !e.ends_with('\n')))
    Finding("a line without its end: " + o + e);
  switch (exit) {
    case 0:
      if (said.size() != 1 || !complained.empty())
        Finding("agreement in other than one line: " + o + e);
      return;
    case 1:
      if (!said.empty() || complained.empty()) Finding("mismatches, yet: " + o + e);
      for (const std::string& line : complained)
        if (line.find(": level ") == std::string::npos || line.empty())
          Finding("a mismatch line that names no level: " + line);
      return;
    case 2:
      if (!said.empty() || complained.size() != 1)
        Finding("an unreadable file in other than one line: " + o + e);
      return;
    default:
      Finding("the check exited " + std::to_string(exit));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sl::fuzz::InstallTheGame();
  const std::filesystem::path dir = sl::fuzz::FreshScratch() / "content";
  std::filesystem::create_directories(dir);
  sl::fuzz::WriteFolder(sl::fuzz::Text(data, size), dir);
  Check({dir});
  static const std::filesystem::path earlier =
      std::filesystem::path(STRIKELINE_CONTENT_DIR).parent_path() /
      "tests/objectives/fixtures/clean";
  Check({earlier, dir});
  return 0;
}
