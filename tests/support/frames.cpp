/*
 * Steps an engine frame by frame, converting seconds to a frame count when asked.
 */
#include "support/frames.h"

#include <cmath>

#include "platform/core/engine.h"

namespace sl::test {

void StepFrames(Engine& engine, int n, double dt) {
  for (int i = 0; i < n; ++i) engine.Step(dt);
}

int FramesFor(double seconds, double dt) {
  // Rounds to nearest: 0.99 s at 0.1 s a frame gives 10, not 9.
  return static_cast<int>(std::lround(seconds / dt));
}

void StepSeconds(Engine& engine, double seconds, double dt) {
  StepFrames(engine, FramesFor(seconds, dt), dt);
}

}  // namespace sl::test
