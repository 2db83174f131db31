// The README's commands and pasted help stay true to .ci/run and the program.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "support/program_run.h"
#include "support/temp_dir.h"

namespace sl::app::test {
namespace {

using sl::test::ReadBytes;
using sl::test::RunProgram;

const std::string kRepository = std::filesystem::path(STRIKELINE_CONTENT_DIR).parent_path();

std::vector<std::string> ShellLines(const std::string& readme) {
  std::vector<std::string> out;
  std::istringstream in(readme);
  std::string line;
  bool in_block = false;
  while (std::getline(in, line)) {
    if (line == "```sh") {
      in_block = true;
    } else if (line.starts_with("```")) {
      in_block = false;
    } else if (in_block) {
      out.push_back(line);
    }
  }
  return out;
}

std::string LastLine(const std::string& text) {
  std::string trimmed = text;
  while (!trimmed.empty() && trimmed.back() == '\n') trimmed.pop_back();
  return trimmed.substr(trimmed.rfind('\n') + 1);
}

TEST(Readme, HasOnePlayAndOneTestCommandAndCiRunsTheTestOne) {
  const auto commands = ShellLines(ReadBytes(kRepository + "/README.md"));
  ASSERT_EQ(commands.size(), 2u);
  const std::string& play = commands[0];
  const std::string& tests = commands[1];
  // The game's levels hold no enemies yet: the test build plays the level fixture.
  EXPECT_TRUE(
      play.ends_with("--target strikeline-fixtures && ./build/tests/strikeline-fixtures --script "
                     "tests/content/scripts/level_play.script"))
      << play;
  EXPECT_TRUE(tests.ends_with("&& ctest --test-dir build --output-on-failure -j\"$(nproc)\""))
      << tests;
  // Both set the machine up the same way, from a fresh Debian.
  const std::string setup = "cmake -S . -B build && ";
  ASSERT_NE(play.find(setup), std::string::npos);
  EXPECT_EQ(play.substr(0, play.find(setup)), tests.substr(0, tests.find(setup)));
  EXPECT_TRUE(play.starts_with("apt-get update && ")) << play;
  EXPECT_EQ(LastLine(ReadBytes(kRepository + "/.ci/run")), tests);
}

TEST(Readme, PastesTheProgramsHelp) {
  const std::string readme = ReadBytes(kRepository + "/README.md");
  const std::string marker = "$ ./build/src/app/strikeline --help\n";
  const auto start = readme.find(marker);
  ASSERT_NE(start, std::string::npos);
  const auto end = readme.find("```", start);
  const std::string pasted = readme.substr(start + marker.size(), end - start - marker.size());
  std::string help = RunProgram("--help").out;
  for (auto at = help.find(kRepository); at != std::string::npos; at = help.find(kRepository))
    help.replace(at, kRepository.size(), "<repository>");
  auto trimmed = [](std::string text) {
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  };
  EXPECT_EQ(trimmed(pasted), trimmed(help));
}

}  // namespace
}  // namespace sl::app::test
