// The automation script's advert steps: reply, expect platform-call and
// expect platform-calls (docs/automation.md). All reach the simulated advert
// service behind the current engine's Android activity.

#include <optional>
#include <string>

#include "app/script/install.h"
#include "app/script/script_error.h"
#include "app/script/step_context.h"
#include "platform/android/android_activity.h"

namespace sl::app {
namespace {

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

// Between frames: the reply reaches the bridge before the next frame runs.
void Reply(StepContext& context, const ScriptStep& step) {
  Engine& engine = context.engine();
  SimulatedAdvertService& service = AndroidActivity::Of(engine).service();
  if (service.Reply(step.Word(0), engine.time().unscaledTime)) return;
  throw StepFailure("the advert reply " + Quoted(step.Word(0)) +
                    " reached no one: no active root " + "object " + Quoted(service.replyObject()) +
                    " answers " + service.replyOperation() + " with a text");
}

// Looks at the calls since the previous check, so each check asks about what
// the steps after it caused; pass or fail, the next check starts from here.
void ExpectPlatformCall(StepContext& context, const ScriptStep& step) {
  PlatformCall want;
  want.method = step.Word(0);
  if (step.args.size() > 1) want.argument = step.Word(1);
  const auto calls = AndroidActivity::Of(context.engine()).service().TakeUnchecked();
  std::string got;
  for (const PlatformCall& call : calls) {
    if (call.method == want.method && (!want.argument || call.argument == want.argument)) return;
    got += (got.empty() ? "" : ", ") + call.Describe();
  }
  throw StepFailure("expected platform call " + want.Describe() + " since the last check, got " +
                    (got.empty() ? "none" : got));
}

// Counts, so that a call that must not happen can be checked; it shares the
// window of `expect platform-call`.
void ExpectPlatformCalls(StepContext& context, const ScriptStep& step) {
  const std::string& method = step.Word(0);
  const auto calls = AndroidActivity::Of(context.engine()).service().TakeUnchecked();
  std::int64_t got = 0;
  std::string received;
  for (const PlatformCall& call : calls) {
    got += call.method == method;
    received += (received.empty() ? "" : ", ") + call.Describe();
  }
  if (got == step.Int(1)) return;
  throw StepFailure("expected " + step.Word(1) + " platform call" +
                    (step.Int(1) == 1 ? " " : "s ") + method + " since the last check, got " +
                    std::to_string(got) +
                    (received.empty() ? "" : " (received: " + received + ")"));
}

}  // namespace

void InstallAdvertSteps(StepTable& steps) {
  steps.SetHandler("reply", Reply);
  steps.SetHandler("expect platform-call", ExpectPlatformCall);
  steps.SetHandler("expect platform-calls", ExpectPlatformCalls);
}

}  // namespace sl::app
