#pragma once
// The window's frame loop: the game played at the pace of the clock on the
// wall, in frames of one fixed length, so the game's logic runs exactly as
// it does headless (and under a script), whatever the drawing costs.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace sl {
class Engine;
}

namespace sl::app {

class DesktopSession;

struct WindowRun {
  std::uint64_t frames = 0;  // frames the engine ran
  std::uint64_t draws = 0;   // frames shown
  bool closed = false;       // the player closed the window
  bool quit = false;         // the game asked the platform side to quit
};

// The activity method by which the game asks the platform side to quit (the
// main menu's confirmed exit); on the phone the platform ends the application.
inline constexpr std::string_view kQuitMethod = "ADShowQuit";

// At most this many frames are run to catch up between two draws; time lost
// beyond them (the machine stalled) is dropped, not hurried through.
inline constexpr int kMaxCatchUpFrames = 5;

// Runs frames of `frame_time` seconds as the clock moves on, taking in the
// window's events before each draw, until the window closes, the game asks
// the platform side to quit (the desktop ends the run as the phone's platform
// ends the application, right after the frame that asked) or, when given,
// `seconds` of frame time have run. `after_frame` is called after each frame.
WindowRun PlayInWindow(Engine& engine, DesktopSession& session, double frame_time,
                       std::optional<double> seconds,
                       const std::function<void(Engine&)>& after_frame = {});

}  // namespace sl::app
