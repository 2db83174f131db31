/*
 * Boots the first scene, hands the engine to the bot for one level and turns its report into a
 * line of output and an exit status. The boot frame and the frames the bot asks for go through one
 * StepContext, so the observer and frame time are the same for both.
 */
#include "app/autoplay_run.h"

#include <ostream>
#include <string>

#include "app/exit_code.h"
#include "app/run_faults.h"
#include "app/script/step_context.h"
#include "bot/autoplay_session.h"
#include "platform/core/engine.h"

namespace sl::app {

int RunAutoplay(Engine& engine, const Options& options,
                const std::function<void(Engine&)>& frame_observer, std::ostream& out,
                std::ostream& err) {
  StepContext context(engine, 1.0 / options.fps);
  context.SetFrameObserver(frame_observer);
  bot::AutoplayReport report;
  const int ran = RunReportingFaults(
      err,
      [&] {
        engine.LoadScene(0);
        context.RunFrames(1);
        bot::AutoplayOptions play;
        play.env = options.autoplay_env;
        play.level = options.autoplay_level;
        play.limit = options.time_limit;
        // No profile path means a fresh profile, where the chosen level would still be locked.
        play.unlock = options.profile.empty();
        play.skill = options.skill;
        report = bot::AutoplaySession::FromBoot(
            engine, [&] { context.RunFrames(1); }, play);
      },
      [&](const std::exception& e) {
        return "strikeline: autoplay stopped at frame " + std::to_string(engine.frame()) + ": " +
               e.what();
      });
  // After a fault the report was never filled in, so nothing is printed on `out`.
  if (ran != kExitPassed) return ran;
  out << (options.autoplay_json ? report.Json() : report.Line()) << "\n";
  return report.completed ? kExitPassed : kExitFailed;
}

}  // namespace sl::app
