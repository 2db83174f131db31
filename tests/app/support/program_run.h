#pragma once

#include <string>

namespace sl::app::test {

// One run of the built strikeline program.
struct ProgramRun {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// Runs STRIKELINE_BINARY with `args` (already quoted for the shell) from
// `directory` (the current one when empty), capturing both outputs.
// `environment` holds env(1) words for the program's environment
// ("XDG_DATA_HOME='/tmp/d'", "-u HOME"), quoted for the shell. With a
// `time_limit` (seconds) a run that takes longer is killed, and its exit code
// is 137.
ProgramRun RunProgram(const std::string& args, const std::string& directory = "",
                      const std::string& environment = "", int time_limit = 0);

std::string ReadFile(const std::string& path);

}  // namespace sl::app::test
