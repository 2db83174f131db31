/*
 * Runs the program through the shell with empty input, sends its two outputs to temporary files,
 * then reads them back and deletes them.
 */
#include "app/support/program_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace sl::app::test {

std::string ReadFile(const std::string& path) {
  // A file that cannot be opened yields an empty string, just like an empty file.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

ProgramRun RunProgram(const std::string& args, const std::string& directory,
                      const std::string& environment, int time_limit) {
  static int runs = 0;
  // The process id separates test programs running at the same time, the counter separates runs
  // within one of them.
  const auto base = std::filesystem::path(::testing::TempDir()) /
                    ("strikeline_run_" + std::to_string(::getpid()) + "_" + std::to_string(runs++));
  const std::string out = base.string() + ".out", err = base.string() + ".err";
  const std::string limit =
      time_limit > 0 ? "timeout -s KILL " + std::to_string(time_limit) + " " : "";
  std::string command = limit + "env " + environment + " '" + STRIKELINE_BINARY + "' " + args +
                        " </dev/null >'" + out + "' 2>'" + err + "'";
  if (!directory.empty()) command = "cd '" + directory + "' && " + command;
  const int status = std::system(command.c_str());
  ProgramRun run;
  // Stays -1 when the status from the shell is not that of a normal exit.
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadFile(out);
  run.err = ReadFile(err);
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return run;
}

}  // namespace sl::app::test
