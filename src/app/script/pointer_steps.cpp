// The automation script's steps at screen positions: press, release and drag
// (docs/automation.md). They go through the engine's input to the topmost
// control or drag area under the pointer (ScriptFinger).

#include <string>

#include "app/script/install.h"
#include "app/script/script_error.h"
#include "app/script/script_finger.h"
#include "app/script/step_context.h"

namespace sl::app {
namespace {

// Reads two neighbouring arguments as x and y, narrowed to float, so the step needs a number at
// both `first` and `first + 1`.
glm::vec2 PointOf(const ScriptStep& step, std::size_t first) {
  return {static_cast<float>(step.Real(first)), static_cast<float>(step.Real(first + 1))};
}

// The checks run before the input is touched, so a press that is refused leaves the pointer as it
// was.
void Press(StepContext& context, const ScriptStep& step) {
  ScriptFinger finger(context);
  const glm::vec2 at = PointOf(step, 0);
  const std::string cannot = "cannot press at " + ScriptFinger::PointText(at);
  finger.CheckOnScreen(at, cannot);
  finger.CheckFree(cannot);
  finger.Press(at);
}

void Release(StepContext& context, const ScriptStep& step) {
  ScriptFinger finger(context);
  const glm::vec2 at = PointOf(step, 0);
  const std::string cannot = "cannot release at " + ScriptFinger::PointText(at);
  finger.CheckOnScreen(at, cannot);
  if (!finger.held()) throw StepFailure(cannot + ": the pointer is not held");
  finger.Release(at);
}

// The second pair of numbers is an offset, not an end point: `drag 100 50 30 0 1` runs from (100,
// 50) to (130, 50). Both ends are checked before the press, because a failure halfway would leave
// the pointer held.
void Drag(StepContext& context, const ScriptStep& step) {
  ScriptFinger finger(context);
  const glm::vec2 from = PointOf(step, 0), by = PointOf(step, 2);
  const std::string cannot = "cannot drag from " + ScriptFinger::PointText(from) + " to " +
                             ScriptFinger::PointText(from + by);
  finger.CheckOnScreen(from, cannot);
  finger.CheckOnScreen(from + by, cannot);
  finger.CheckFree(cannot);
  finger.Drag(from, by, step.Real(4));
}

}  // namespace

// The runner finds a handler by the step's kind, so these names have to match the ones
// ScriptGrammar defines.
void InstallPointerSteps(StepTable& steps) {
  steps.SetHandler("press", Press);
  steps.SetHandler("release", Release);
  steps.SetHandler("drag", Drag);
}

}  // namespace sl::app
