/*
 * Runs a built program through the shell with both outputs sent to temporary files, then returns
 * its exit code and what it wrote. The two public functions differ only in the binary they pass to
 * Run, which blocks until the command ends.
 */
#include "support/program_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace sl::test {

namespace {

ProgramRun Run(const std::string& binary, const std::string& args, const std::string& directory,
               const std::string& environment, int time_limit) {
  static int runs = 0;
  // The process id keeps test programs running at once apart; the counter does so for the runs of
  // one process.
  const auto base = std::filesystem::path(::testing::TempDir()) /
                    ("strikeline_run_" + std::to_string(::getpid()) + "_" + std::to_string(runs++));
  const std::string out = base.string() + ".out", err = base.string() + ".err";
  const std::string limit =
      time_limit > 0 ? "timeout -s KILL " + std::to_string(time_limit) + " " : "";
  std::string command = limit + "env " + environment + " '" + binary + "' " + args +
                        " </dev/null >'" + out + "' 2>'" + err + "'";
  // When cd fails, && skips the program and its redirections, so no output files are created and
  // ReadBytes throws.
  if (!directory.empty()) command = "cd '" + directory + "' && " + command;
  const int status = std::system(command.c_str());
  ProgramRun run;
  // system returns a wait status, not the code itself: on Linux exit code 3 arrives as 768.
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadBytes(out);
  run.err = ReadBytes(err);
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return run;
}

}  // namespace

ProgramRun RunProgram(const std::string& args, const std::string& directory,
                      const std::string& environment, int time_limit) {
  return Run(STRIKELINE_BINARY, args, directory, environment, time_limit);
}

ProgramRun RunFixtures(const std::string& args, const std::string& directory,
                       const std::string& environment, int time_limit) {
  return Run(STRIKELINE_FIXTURES_BINARY, args, directory, environment, time_limit);
}

}  // namespace sl::test
