#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "app/script/script_step.h"
#include "app/script/step_table.h"

namespace sl {
class Engine;
}

namespace sl::app {

// Runs a parsed script on an engine whose content is set up: boots the build's
// first scene unless the script starts with `load`, then runs the steps in
// order at a fixed frame time, stopping at the first that fails.
class ScriptRunner {
 public:
  // `frame_time`: seconds per frame (1/fps). [Limits: > 0]
  ScriptRunner(Engine& engine, const StepTable& steps, double frame_time)
      : engine_(engine), steps_(steps), frame_time_(frame_time) {}

  // Returns the exit status: kExitPassed, kExitFailed after a failed step
  // (`FILE:LINE: reason` on `err`), or kExitMalformed when a scene cannot be
  // built (the scene error's line on `err`), or kExitProfileFailed when the
  // profile store fails (its StoreError line on `err`). A closing summary goes
  // to `out`.
  int Run(const Script& script, std::ostream& out, std::ostream& err);
  // Called after every frame of the run, the boot frame too.
  void SetFrameObserver(std::function<void(Engine&)> observer) {
    frame_observer_ = std::move(observer);
  }
  // What the screenshot step writes with (StepContext::SetFrameWriter).
  void SetFrameWriter(std::function<void(const std::string&)> writer) {
    frame_writer_ = std::move(writer);
  }

 private:
  Engine& engine_;
  const StepTable& steps_;
  double frame_time_;
  std::function<void(Engine&)> frame_observer_;
  std::function<void(const std::string&)> frame_writer_;
};

}  // namespace sl::app
