// The automation script's step on a navigation agent: expect destination
// (docs/automation.md), where the agent on an object is bound for.

#include <string>

#include <glm/geometric.hpp>

#include "app/script/install.h"
#include "app/script/script_error.h"
#include "app/script/step_context.h"
#include "app/script/step_words.h"
#include "platform/core/engine.h"
#include "platform/navigation/navigation_agent.h"

namespace sl::app {
namespace {

// The agent is bound somewhere while it follows a path or waits for one; an
// agent that arrived, was stopped by ResetPath, is switched off or never had
// a destination is bound nowhere.
void ExpectDestination(StepContext& context, const ScriptStep& step) {
  const std::string& path = step.Word(0);
  const auto& agent = static_cast<const NavigationAgent&>(
      context.FindComponent(path, NavigationAgent::StaticClass()));
  const glm::dvec3 want{step.Real(1), step.Real(2), step.Real(3)};
  const double tolerance = step.args.size() > 4 ? step.Real(4) : kDefaultTolerance;
  const std::string expected = "expected the NavigationAgent on " + Quoted(path) + " bound for " +
                               ShownVector(want) + " (within " + ShownNumber(tolerance) + "), got ";
  if (!agent.hasPath() && !agent.pathPending())
    throw StepFailure(expected + "no destination (" +
                      (agent.isActiveAndEnabled() ? "no path: it arrived, was stopped or had none"
                                                  : "the agent is off") +
                      ")");
  const glm::dvec3 got = agent.destination();
  const double off = glm::distance(got, want);
  if (off <= tolerance) return;
  throw StepFailure(expected + ShownVector(got) + " (" + ShownNumber(off) + " away)");
}

}  // namespace

void InstallNavigationSteps(StepTable& steps) {
  steps.SetHandler("expect destination", ExpectDestination);
}

}  // namespace sl::app
