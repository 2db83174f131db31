/*
 * Each turn of the outer loop takes in events, runs the frames whose time has come, draws once and
 * sleeps until the next is due. `due` moves on by one step per frame, so a slow draw is followed
 * by several frames before the next draw. A closed window, a quit call or the frame limit ends the
 * run.
 */
#include "app/desktop_run.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "app/desktop_session.h"
#include "platform/android/android_activity.h"
#include "platform/core/engine.h"

namespace sl::app {

WindowRun PlayInWindow(Engine& engine, DesktopSession& session, double frame_time,
                       std::optional<double> seconds,
                       const std::function<void(Engine&)>& after_frame) {
  using Clock = std::chrono::steady_clock;
  const std::chrono::duration<double> step(frame_time);
  WindowRun run;
  // Frames that `seconds` make up, as the headless run counts them.
  std::optional<std::uint64_t> limit;
  // The 1e-6 absorbs rounding in the division: 6.0000000001 gives 6 frames, not 7, while 6.5 still
  // gives 7.
  if (seconds) limit = static_cast<std::uint64_t>(std::ceil(*seconds / frame_time - 1e-6));
  // The platform side's record of calls is the engine's and may hold earlier
  // ones: only those of this play count.
  const SimulatedAdvertService& platform = AndroidActivity::Of(engine).service();
  std::size_t looked_at = platform.calls().size();
  auto asked_to_quit = [&] {
    const auto& calls = platform.calls();
    for (; looked_at < calls.size(); ++looked_at)
      if (calls[looked_at].method == kQuitMethod) return true;
    return false;
  };
  auto done = [&] { return run.quit || (limit && run.frames >= *limit); };
  Clock::time_point due = Clock::now();
  while (!done()) {
    if (!session.PumpEvents()) {
      run.closed = true;
      break;
    }
    int caught_up = 0;
    while (Clock::now() >= due && !done()) {
      if (caught_up == kMaxCatchUpFrames) {
        // Moving `due` to now forgets the backlog; otherwise it would carry over into the next
        // turns.
        due = Clock::now();
        break;
      }
      session.BeforeFrame(frame_time);
      engine.Step(frame_time);
      ++run.frames;
      ++caught_up;
      due += std::chrono::duration_cast<Clock::duration>(step);
      if (after_frame) after_frame(engine);
      // Asked after `after_frame`, so a quit call made in the callback counts too.
      run.quit = asked_to_quit();
    }
    if (run.quit) break;
    session.Draw();
    ++run.draws;
    std::this_thread::sleep_until(due);
  }
  return run;
}

}  // namespace sl::app
