#pragma once
// The written form of one kind of step, checked when a script is parsed.

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "app/script/script_step.h"

namespace sl::app {

enum class ArgForm {
  Word,         // any one word
  Path,         // object names joined by '/', none empty
  Count,        // a whole number >= 0
  Frames,       // a whole number of frames, 0 to ten years of them at 1000 fps
  Seconds,      // a real >= 0
  Real,         // any real
  NonNegative,  // a real >= 0
  Member,       // TYPE.NAME, both parts non-empty
  Choice,       // one of `choices`
};

struct StepArg {
  std::string name;  // as the usage line shows it: "PATH", "S"
  ArgForm form = ArgForm::Word;
  std::vector<std::string> choices;  // Choice only
};

struct StepSyntax {
  std::string name;           // "load", "expect field": what starts the line
  std::vector<StepArg> args;  // the fixed arguments, in order
  std::size_t optional = 0;   // how many of the last fixed arguments may be left out
  // Words after the fixed arguments, as the usage line shows them ("[ARG ...]",
  // "VALUE"); empty when none may follow. `prepare` reads them.
  std::string more;
  // The engine part the step needs, for the error line of a build without it
  // ("the UI"); empty for the core.
  std::string needs;
  // Deeper parse-time checks (classes, fields, values); returns what the
  // handler needs, kept in ScriptStep::prepared. Throws ScriptError.
  std::function<std::any(const ScriptStep&)> prepare;
  // Checks against the steps before it in the script (a name an earlier step
  // remembered), after `prepare`; may add to what it prepared. Throws
  // ScriptError.
  std::function<void(ScriptStep&, const std::vector<ScriptStep>& earlier)> link;

  // "wait PATH active|inactive S"
  std::string Usage() const;
  // Checks the words against the arguments' forms; throws ScriptError.
  void Check(const ScriptStep& step) const;
};

}  // namespace sl::app
