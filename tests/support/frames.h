#pragma once
// Running an engine's frames from a test: a fixed frame time, 60 a second
// unless a test says otherwise.

namespace sl {
class Engine;
}

namespace sl::test {

inline constexpr double kFrame = 1.0 / 60;

// `n` frames of `dt` seconds each.
void StepFrames(Engine& engine, int n, double dt = kFrame);
// The whole frames of `dt` that come nearest to `seconds`.
void StepSeconds(Engine& engine, double seconds, double dt = kFrame);
// How many frames of `dt` StepSeconds runs for `seconds`.
int FramesFor(double seconds, double dt = kFrame);

}  // namespace sl::test
