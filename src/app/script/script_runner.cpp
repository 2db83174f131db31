#include "app/script/script_runner.h"

#include <ostream>

#include "app/exit_code.h"
#include "app/script/script_error.h"
#include "app/script/step_context.h"
#include "platform/core/engine.h"
#include "platform/store/store_error.h"

namespace sl::app {

int ScriptRunner::Run(const Script& script, std::ostream& out, std::ostream& err) {
  StepContext context(engine_, frame_time_);
  if (script.steps.empty() || script.steps.front().kind != "load") {
    try {
      engine_.LoadScene(0);
    } catch (const SceneError& e) {
      err << script.file << ": cannot boot the build's first scene: " << e.what() << "\n";
      return kExitMalformed;
    }
    try {
      context.RunFrames(1);
    } catch (const SceneError& e) {
      err << e.what() << "\n";
      return kExitMalformed;
    } catch (const StoreError& e) {
      err << e.what() << "\n";
      return kExitProfileFailed;
    } catch (const std::exception& e) {
      err << script.file << ": while booting the first scene: " << e.what() << "\n";
      return kExitFailed;
    }
  }
  for (const ScriptStep& step : script.steps) {
    const std::string where = script.file + ":" + std::to_string(step.line) + ": ";
    const StepKind* kind = steps_.Find(step.kind);
    try {
      if (!kind || !kind->handler) {
        const std::string needs =
            kind && !kind->syntax.needs.empty() ? kind->syntax.needs : "an engine part";
        throw StepFailure("step \"" + step.kind + "\" needs " + needs +
                          ", which this build does not have");
      }
      kind->handler(context, step);
    } catch (const StepFailure& e) {
      err << where << e.what() << "\n";
      return kExitFailed;
    } catch (const SceneError& e) {
      err << e.what() << "\n";
      return kExitMalformed;
    } catch (const StoreError& e) {
      // The profile's line names its file and reason; the script is not at
      // fault, so no script line goes before it.
      err << e.what() << "\n";
      return kExitProfileFailed;
    } catch (const std::exception& e) {
      // Whatever the game threw while the step ran (a bad value handed on by
      // a delayed call, say) fails the step that ran it.
      err << where << "step \"" << step.kind << "\" failed: " << e.what() << "\n";
      return kExitFailed;
    }
  }
  out << script.file << ": " << script.steps.size() << " step"
      << (script.steps.size() == 1 ? "" : "s") << " passed in " << engine_.frame() << " frames ("
      << Value(static_cast<double>(engine_.frame()) * frame_time_).ToText() << " s)\n";
  return kExitPassed;
}

}  // namespace sl::app
