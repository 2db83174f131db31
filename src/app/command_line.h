#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/options.h"

namespace sl::app {

// The program's command line. Help and version are answered here; a bad
// option is one line and exit status 2.
class CommandLine {
 public:
  struct Result {
    std::optional<Options> options;  // set when the program should run
    int exit_code = 0;               // otherwise, exit with this status...
    std::string text;                // ...after printing this
    bool to_stderr = false;          // on standard error (errors) or standard output
  };

  // `args` without the program name.
  static Result Parse(const std::vector<std::string>& args);
  static std::string Help();
};

}  // namespace sl::app
