// The automation script's animator steps: expect animator and expect
// animator-state (docs/automation.md).

#include <string>

#include "app/script/install.h"
#include "app/script/script_error.h"
#include "app/script/script_grammar.h"
#include "app/script/step_context.h"
#include "platform/animation/animator.h"
#include "platform/core/engine.h"

namespace sl::app {
namespace {

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

// The animator on PATH and its controller; fails the step without either.
const AnimatorController& ControllerOf(StepContext& context, const std::string& path,
                                       const Animator*& animator) {
  // FindObject comes first, so a wrong path is not mistaken for a missing Animator. The caller
  // gets the animator through the reference parameter and the controller as the result, both
  // usable whenever this returns.
  Entity& e = context.FindObject(path);
  animator = e.GetComponent<Animator>();
  if (!animator) throw StepFailure("no Animator on " + Quoted(path));
  if (!animator->controller)
    throw StepFailure("the Animator on " + Quoted(path) + " has no controller");
  return *animator->controller;
}

// The article is part of the text because ExpectParameter puts it straight after "is".
const char* KindOf(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::kBool:
      return "a bool";
    case AnimatorParameterType::kTrigger:
      return "a trigger";
    case AnimatorParameterType::kInt:
      return "an integer";
    case AnimatorParameterType::kFloat:
      return "a real";
  }
  // Reached only by a value outside the four enumerators.
  return "?";
}

// Works in three stages: find the parameter, check that the script's value is of a fitting kind,
// then compare the two as Values. A misspelled name or a wrong kind thus gets its own message
// instead of an unmet expectation.
void ExpectParameter(StepContext& context, const ScriptStep& step) {
  const std::string& path = step.Word(0);
  const std::string& name = step.Word(1);
  const Animator* animator = nullptr;
  const AnimatorController& controller = ControllerOf(context, path, animator);
  const int index = controller.FindParameter(name);
  if (index < 0)
    throw StepFailure("the animator controller " + Quoted(controller.name()) + " on " +
                      Quoted(path) + " has no parameter " + Quoted(name));
  const AnimatorParameterType type = controller.parameters()[index].type;
  const auto& want = step.Prepared<AnimatorValue>();
  const bool wants_flag =
      type == AnimatorParameterType::kBool || type == AnimatorParameterType::kTrigger;
  // Bool and trigger parameters take only a flag, the other two only a number. An integer also
  // needs a whole number, so 2.5 is refused for it, while a real takes 2 as well as 2.5.
  if (wants_flag != want.is_bool || (type == AnimatorParameterType::kInt && !want.is_whole))
    throw StepFailure("parameter " + Quoted(name) + " of the animator on " + Quoted(path) + " is " +
                      KindOf(type) + ", got " + Quoted(step.Word(2)));
  Value got, wanted;
  switch (type) {
    case AnimatorParameterType::kBool:
    case AnimatorParameterType::kTrigger:
      // A trigger is read as a bool is, through GetBool, and compared with the same flag.
      got = animator->GetBool(name);
      wanted = want.flag;
      break;
    case AnimatorParameterType::kInt:
      got = animator->GetInteger(name);
      // Only whole numbers pass the check above, so this cast drops no fraction.
      wanted = static_cast<std::int64_t>(want.number);
      break;
    case AnimatorParameterType::kFloat:
      // Widened so that both sides hold a double. A float 0.1 widens to about 0.1000000015, which
      // is why the comparison below is approximate.
      got = static_cast<double>(animator->GetFloat(name));
      wanted = want.number;
      break;
  }
  if (got.ApproxEquals(wanted)) return;
  throw StepFailure("expected animator parameter " + Quoted(name) + " on " + Quoted(path) +
                    " to be " + wanted.ToText() + ", got " + got.ToText());
}

void ExpectState(StepContext& context, const ScriptStep& step) {
  const std::string& path = step.Word(0);
  const std::string& name = step.Word(1);
  const Animator* animator = nullptr;
  const AnimatorController& controller = ControllerOf(context, path, animator);
  // Checked before the current state, so that a state the controller lacks is reported as such and
  // not as one the animator has yet to reach.
  if (controller.FindState(name) < 0)
    throw StepFailure("the animator controller " + Quoted(controller.name()) + " on " +
                      Quoted(path) + " has no state " + Quoted(name));
  const std::string& got = animator->currentStateName();
  if (got == name) return;
  throw StepFailure("expected animator state " + Quoted(name) + " on " + Quoted(path) + ", got " +
                    Quoted(got));
}

}  // namespace

void InstallAnimatorSteps(StepTable& steps) {
  steps.SetHandler("expect animator", ExpectParameter);
  steps.SetHandler("expect animator-state", ExpectState);
}

}  // namespace sl::app
