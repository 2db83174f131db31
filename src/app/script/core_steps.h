#pragma once

#include "app/script/step_table.h"

namespace sl::app {

// The handlers of the steps the engine core alone can run: load, frames,
// seconds, wait, call, set, move, message, expect active / field / scene /
// timescale.
class CoreSteps {
 public:
  static void Install(StepTable& steps);
};

}  // namespace sl::app
