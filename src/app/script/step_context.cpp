#include "app/script/step_context.h"

#include <cmath>
#include <cstdint>

#include "app/script/script_error.h"
#include "app/script/script_path.h"
#include "platform/core/engine.h"

namespace sl::app {

void StepContext::RunFrames(std::uint64_t count) {
  for (std::uint64_t i = 0; i < count; ++i) {
    engine_.Step(frame_time_);
    ++frames_run_;
    if (frame_observer_) frame_observer_(engine_);
  }
}

std::uint64_t& StepContext::Mark(std::string_view kind) {
  auto it = marks_.find(kind);
  if (it == marks_.end()) it = marks_.emplace(std::string(kind), 0).first;
  return it->second;
}

std::uint64_t StepContext::FramesFor(double seconds) const {
  // The slack keeps 1 s at 60 fps at 60 frames despite rounding in 1/60.
  const double frames = std::ceil(seconds / frame_time_ - 1e-6);
  // Steps and the command line keep durations far inside 64 bits of frames
  // (run_limits.h); a count beyond them must still not wrap to a short run.
  constexpr double kBeyond = 18446744073709551616.0;  // 2^64
  if (!(frames > 0)) return 0;
  return frames < kBeyond ? static_cast<std::uint64_t>(frames) : UINT64_MAX;
}

bool StepContext::RunUntil(const std::function<bool()>& done, double seconds) {
  const std::uint64_t limit = FramesFor(seconds);
  for (std::uint64_t i = 0; i < limit; ++i) {
    if (done()) return true;
    RunFrames(1);
  }
  return done();
}

Entity& StepContext::FindObject(const std::string& path) const {
  Entity* e = ScriptPath::Find(engine_, path);
  if (!e) throw StepFailure("no object \"" + path + "\" in the open scene or the kept objects");
  return *e;
}

Component& StepContext::FindComponent(const std::string& path, const ClassInfo& type) const {
  Entity& e = FindObject(path);
  Component* c = e.GetComponent(type);
  if (!c) throw StepFailure("no " + type.name + " on \"" + path + "\"");
  return *c;
}

}  // namespace sl::app
