#pragma once
// What a step handler works with: the engine, the frame clock, and helpers
// that keep the error lines of all steps alike.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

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

  // Where the checks of one kind that look at what happened "since the last
  // check" (sounds, log lines) left off: a count of what they have seen, 0
  // before the first check.
  std::uint64_t& Mark(std::string_view kind);
  // What steps keep for later steps of the run, by a name the script gives
  // (`remember NAME ...`); a later keeping of the name replaces it.
  std::map<std::string, std::any, std::less<>>& kept() { return kept_; }
  // Called after every frame run, with the engine (the --print-hash lines).
  void SetFrameObserver(std::function<void(Engine&)> observer) {
    frame_observer_ = std::move(observer);
  }
  // Writes the frame on screen as a PNG at a path; throws with the reason when
  // it cannot. Only a run with a window has one (empty headless).
  using FrameWriter = std::function<void(const std::string& path)>;
  void SetFrameWriter(FrameWriter writer) { frame_writer_ = std::move(writer); }
  const FrameWriter& frameWriter() const { return frame_writer_; }

 private:
  Engine& engine_;
  double frame_time_;
  std::uint64_t frames_run_ = 0;
  std::map<std::string, std::uint64_t, std::less<>> marks_;
  std::map<std::string, std::any, std::less<>> kept_;
  std::function<void(Engine&)> frame_observer_;
  FrameWriter frame_writer_;
};

}  // namespace sl::app
