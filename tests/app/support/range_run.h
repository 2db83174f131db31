#pragma once

#include <sstream>
#include <string>
#include <string_view>

#include "app/script/step_table.h"
#include "platform/core/engine.h"

namespace sl::app::test {

// One run of a script on the Range scene (range_scene.h) with every step the
// program has, the way the program runs it (the whole script parsed first).
struct RangeRun {
  RangeRun();
  // The exit status; `err` and `out` hold what the run printed.
  int Run(std::string_view text);

  Engine engine;
  StepTable steps;
  std::ostringstream out, err;
};

// A table row of the steps' tests: a script, its exit status, and the error
// line it prints (empty when it passes).
struct StepCase {
  const char* script;
  int exit;
  const char* err;
};

// Runs each case on a Range of its own and checks its status and line.
void RunCases(std::initializer_list<StepCase> cases);

}  // namespace sl::app::test
