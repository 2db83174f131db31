#pragma once
// `strikeline --autoplay ENV LEVEL`: the build's first scene booted, the
// menu's road taken and the level played by the autoplay bot (src/bot),
// headless at the fixed frame time, then the bot's report printed as one
// line (or JSON with --json). Without --profile the run plays on a fresh
// profile in memory, seeded by the consent scene as a first launch, with the
// chosen environment unlocked up to LEVEL once the menu opens (the QA
// profile); with --profile the file's progress stands, and a locked level is
// a road that stops short.

#include <functional>
#include <iosfwd>

#include "app/options.h"

namespace sl {
class Engine;
}

namespace sl::app {

// Exit status: 0 completed, 1 not completed (the report says why), 2 the
// first scene or the profile failed (its line on `err`).
int RunAutoplay(Engine& engine, const Options& options,
                const std::function<void(Engine&)>& frame_observer, std::ostream& out,
                std::ostream& err);

}  // namespace sl::app
