#pragma once
// The two ways a script goes wrong, by exit status: a malformed script is
// refused before any step runs (exit 2); a step that fails while running ends
// the run (exit 1).

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/core/one_line.h"

namespace sl::app {

// A step's words break the language. Thrown with the reason alone; the parser
// adds the file and line.
class ScriptError : public std::runtime_error {
 public:
  // One line, whatever the words it quotes hold (see one_line.h).
  explicit ScriptError(std::string_view what) : std::runtime_error(sl::OneLine(what)) {}
};

// A step failed while running: an `expect` that did not hold, a wait that timed
// out, an object that is not there. Thrown with the reason alone; the runner
// adds the file and line.
class StepFailure : public std::runtime_error {
 public:
  explicit StepFailure(std::string_view what) : std::runtime_error(sl::OneLine(what)) {}
};

}  // namespace sl::app
