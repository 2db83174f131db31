#pragma once

#include <cstdint>

namespace sl {

// The engine's clocks, in seconds. Game time advances by frame time × time
// scale; unscaled time by frame time alone.
struct Time {
  double deltaTime = 0;          // this frame's game time step (the physics step inside one)
  double unscaledDeltaTime = 0;  // this frame's frame time
  double time = 0;               // game time since start
  double unscaledTime = 0;
  double timeScale = 1;          // [Limits: >= 0]
  double fixedDeltaTime = 0.02;  // physics step length [Limits: > 0]
  std::uint64_t frameCount = 0;
};

}  // namespace sl
