#pragma once

namespace sl::app {

// The program's exit statuses; scripts and CI depend on them.
enum ExitCode : int {
  kExitPassed = 0,     // every step passed (or the headless run ended)
  kExitFailed = 1,     // a step failed while running
  kExitMalformed = 2,  // the command line, the script or a scene file is malformed
  // The profile cannot be opened (not a profile, damaged, unreadable,
  // unwritable) or a read or write of it failed during the run. It shares 2
  // with malformed input: either way the run's input is at fault, not a step.
  kExitProfileFailed = 2,
};

}  // namespace sl::app
