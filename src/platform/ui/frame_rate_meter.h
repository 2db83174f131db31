#pragma once
// How many frames a second the player sees, one meter per Engine (Of).
//
// A window notes each frame it shows (NoteShown, on a steady clock), and from
// the first such note the meter counts those. Without a window (headless, a
// script) it counts the engine's own frames in frame time, so what it reads
// there is the run's frame rate, the same on every run. The rate is the
// frames of the last second, or, while less than a second has been counted,
// the frames so far over their span.
//
// It is no part of the game's state: what it reads is drawn (FrameRateLabel)
// and never written to a field, so a window's clock never reaches the hash.

#include <deque>
#include <string>

#include "platform/core/engine.h"

namespace sl {

class FrameRateMeter : public EngineModule {
 public:
  static constexpr double kSpan = 1.0;  // seconds counted
  static FrameRateMeter& Of(Engine& engine);

  // Counts the engine's frame while no shown frame was noted.
  void RunStage(double dt) override;
  // A frame shown at `seconds` of a steady clock.
  void NoteShown(double seconds);

  // Frames a second; 0 until two frames were counted.
  double rate() const;
  // The rate as the HUD shows it: "60 FPS".
  std::string Readout() const;
  bool countsShownFrames() const { return shown_; }

 private:
  void Note(double seconds);

  Engine* engine_ = nullptr;
  std::deque<double> times_;
  bool shown_ = false;
};

}  // namespace sl
