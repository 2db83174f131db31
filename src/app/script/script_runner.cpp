/*
 * Drives one script from boot to closing summary with a single StepContext, so frame counts, marks
 * and kept values carry over from step to step. The boot frame and every step run inside
 * RunReportingFaults, and the first status other than kExitPassed ends the run at once, without a
 * summary.
 */
#include "app/script/script_runner.h"

#include <ostream>

#include "app/exit_code.h"
#include "app/run_faults.h"
#include "app/script/script_error.h"
#include "app/script/step_context.h"
#include "platform/core/engine.h"
#include "platform/core/one_line.h"

namespace sl::app {

int ScriptRunner::Run(const Script& script, std::ostream& out, std::ostream& err) {
  StepContext context(engine_, frame_time_);
  context.SetFrameObserver(frame_observer_);
  context.SetFrameWriter(frame_writer_);
  // Testing empty() first keeps front() off an empty vector; a script without steps still boots
  // the first scene and runs a frame.
  if (script.steps.empty() || script.steps.front().kind != "load") {
    try {
      engine_.LoadScene(0);
    } catch (const SceneError& e) {
      err << OneLine(script.file) << ": cannot boot the build's first scene: " << e.what() << "\n";
      return kExitMalformed;
    }
    // The boot frame goes through the context rather than straight to the engine, so that the
    // frame observer sees it too.
    const int booted = RunReportingFaults(
        err, [&] { context.RunFrames(1); },
        [&](const std::exception& e) {
          return script.file + ": while booting the first scene: " + e.what();
        });
    if (booted != kExitPassed) return booted;
  }
  for (const ScriptStep& step : script.steps) {
    const std::string where = script.file + ":" + std::to_string(step.line) + ": ";
    const StepKind* kind = steps_.Find(step.kind);
    const int ran = RunReportingFaults(
        err,
        [&] {
          // A step can have a syntax without a handler when no engine part installed one. It fails
          // only when reached, after the steps before it have run.
          if (!kind || !kind->handler) {
            const std::string needs =
                kind && !kind->syntax.needs.empty() ? kind->syntax.needs : "an engine part";
            throw StepFailure("step \"" + step.kind + "\" needs " + needs +
                              ", which this build does not have");
          }
          kind->handler(context, step);
        },
        [&](const std::exception& e) {
          // A StepFailure already words its reason for the reader, so it needs only the file and
          // line in front.
          if (dynamic_cast<const StepFailure*>(&e)) return where + e.what();
          // Whatever the game threw while the step ran (a bad value handed on
          // by a delayed call, say) fails the step that ran it.
          return where + "step \"" + step.kind + "\" failed: " + e.what();
        });
    if (ran != kExitPassed) return ran;
  }
  out << OneLine(script.file) << ": " << script.steps.size() << " step"
      << (script.steps.size() == 1 ? "" : "s") << " passed in " << engine_.frame() << " frames ("
      << Value(static_cast<double>(engine_.frame()) * frame_time_).ToText() << " s)\n";
  return kExitPassed;
}

}  // namespace sl::app
