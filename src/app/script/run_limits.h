#pragma once
// How long one step or one headless run may ask to run. Durations become a
// count of whole frames; past these limits the count no longer fits what runs
// it (1e20 s is more frames than 64 bits hold), and no real run is that long,
// so a larger number is refused as malformed when it is read.

#include <cstdint>

namespace sl::app {

// Ten years of frame time (3650 days).
inline constexpr double kMaxRunSeconds = 315'360'000;
// The frames of ten years at the highest frame rate (--fps 1000).
inline constexpr std::int64_t kMaxRunFrames = 315'360'000'000;

}  // namespace sl::app
