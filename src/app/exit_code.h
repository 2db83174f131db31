#pragma once

namespace sl::app {

// The program's exit statuses; scripts and CI depend on them.
enum ExitCode : int {
  kExitPassed = 0,     // every step passed (or the headless run ended)
  kExitFailed = 1,     // a step failed while running
  kExitMalformed = 2,  // the command line, the script or a scene file is malformed
};

}  // namespace sl::app
