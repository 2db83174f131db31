// The README's commands and pasted help stay true to .ci/run and the program.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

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

// The lines of a script, without blank ones and comments.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line))
    if (!line.empty() && !line.starts_with("#")) out.push_back(line);
  return out;
}

TEST(Readme, HasOnePlayAndOneTestCommandAndCiRunsTheTestOne) {
  const auto commands = ShellLines(ReadBytes(kRepository + "/README.md"));
  ASSERT_EQ(commands.size(), 2u);
  const std::string& play = commands[0];
  const std::string& tests = commands[1];
  // The game itself, in its window.
  EXPECT_TRUE(
      play.ends_with("&& cmake --build build -j\"$(nproc)\" --target strikeline && "
                     "./build/src/app/strikeline"))
      << play;
  EXPECT_TRUE(tests.ends_with("&& ctest --test-dir build --output-on-failure -j\"$(nproc)\""))
      << tests;
  // Both set the machine up the same way, from a fresh Debian.
  const std::string setup = "cmake -S . -B build && ";
  ASSERT_NE(play.find(setup), std::string::npos);
  EXPECT_EQ(play.substr(0, play.find(setup)), tests.substr(0, tests.find(setup)));
  EXPECT_TRUE(play.starts_with("apt-get update && ")) << play;
  // The second compiler and the sanitizers' run-time are part of the set-up.
  EXPECT_NE(play.find(" clang-19 libclang-rt-19-dev "), std::string::npos) << play;
  // CI runs the test command verbatim, then only steps of its own (.ci/NAME).
  const std::vector<std::string> ci = Lines(sl::test::ReadBytes(kRepository + "/.ci/run"));
  const auto at = std::find(ci.begin(), ci.end(), tests);
  ASSERT_NE(at, ci.end()) << "the README's test command is no line of .ci/run";
  ASSERT_NE(at + 1, ci.end()) << "no CI steps after the README's test command";
  for (auto step = at + 1; step != ci.end(); ++step) {
    EXPECT_TRUE(step->starts_with(".ci/")) << *step;
    const auto script = std::filesystem::path(kRepository) / step->substr(0, step->find(' '));
    EXPECT_TRUE(std::filesystem::is_regular_file(script)) << *step;
    EXPECT_NE(std::filesystem::status(script).permissions() & std::filesystem::perms::owner_exec,
              std::filesystem::perms::none)
        << *step;
  }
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
