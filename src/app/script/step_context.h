#pragma once
// What a step handler works with: the engine, the frame clock, and helpers
// that keep the error lines of all steps alike.

#include <cstdint>
#include <functional>
#include <string>

namespace sl {
class Engine;
class Entity;
class Component;
class ClassInfo;
}  // namespace sl

namespace sl::app {

class StepContext {
 public:
  // `frame_time`: seconds of frame time per frame (1/fps). [Limits: > 0]
  StepContext(Engine& engine, double frame_time) : engine_(engine), frame_time_(frame_time) {}

  Engine& engine() const { return engine_; }
  double frameTime() const { return frame_time_; }
  std::uint64_t framesRun() const { return frames_run_; }

  void RunFrames(std::uint64_t count);
  // Frames that make up `seconds` of frame time, rounded up: a part of a frame
  // still needs a whole one.
  std::uint64_t FramesFor(double seconds) const;
  // Runs frames until `done` holds, testing it before each frame; gives up
  // after `seconds` of frame time. Returns whether it held.
  bool RunUntil(const std::function<bool()>& done, double seconds);

  // The object at `path`; throws StepFailure when there is none.
  Entity& FindObject(const std::string& path) const;
  // The first component of `type` on the object at `path`; throws StepFailure.
  Component& FindComponent(const std::string& path, const ClassInfo& type) const;

 private:
  Engine& engine_;
  double frame_time_;
  std::uint64_t frames_run_ = 0;
};

}  // namespace sl::app
