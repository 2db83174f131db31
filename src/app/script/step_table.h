#pragma once
// The script language's table of steps: each kind's syntax, checked at parse
// time, and its handler, which runs it. Every step of the language is defined
// (ScriptGrammar::Standard); the step files add the handlers of the steps
// they serve (app/script/install.h). A step without a handler parses, and
// fails when it runs, naming the part it needs.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/script/script_step.h"
#include "app/script/step_syntax.h"

namespace sl::app {

class StepContext;

// Runs one step; throws StepFailure when it does not hold.
using StepHandler = std::function<void(StepContext&, const ScriptStep&)>;

struct StepKind {
  StepSyntax syntax;
  StepHandler handler;  // empty: this build cannot run the step
};

class StepTable {
 public:
  // Adds a kind of step, or replaces one of the same name (its handler too).
  void Define(StepSyntax syntax);
  // Throws std::logic_error for a step the table does not define.
  void SetHandler(std::string_view name, StepHandler handler);
  const StepKind* Find(std::string_view name) const;
  // The words that may follow "expect" ("active", "field", ...), sorted.
  std::vector<std::string> Expectations() const;
  // Every step's name ("load", "expect field", ...), sorted.
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, StepKind, std::less<>> kinds_;
};

}  // namespace sl::app
