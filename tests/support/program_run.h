#pragma once
// Runs of the built programs, from a test: the game as it ships, and the test
// build of it (tests/fixtures/: the game, the demo components and the fixture
// scenes of tests/content).

#include <string>

namespace sl::test {

struct ProgramRun {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// Each runs its program with `args` (already quoted for the shell) from
// `directory` (the current one when empty), capturing both outputs.
// `environment` holds env(1) words for the program's environment
// ("XDG_DATA_HOME='/tmp/d'", "-u HOME"), quoted for the shell. With a
// `time_limit` (seconds) a run that takes longer is killed, and its exit code
// is 137.
ProgramRun RunProgram(const std::string& args, const std::string& directory = "",
                      const std::string& environment = "", int time_limit = 0);
ProgramRun RunFixtures(const std::string& args, const std::string& directory = "",
                       const std::string& environment = "", int time_limit = 0);

}  // namespace sl::test
