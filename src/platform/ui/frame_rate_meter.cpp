#include "platform/ui/frame_rate_meter.h"

#include <cmath>

namespace sl {

FrameRateMeter& FrameRateMeter::Of(Engine& engine) {
  FrameRateMeter& meter = engine.Module<FrameRateMeter>();
  meter.engine_ = &engine;
  return meter;
}

void FrameRateMeter::RunStage(double /*dt*/) {
  if (!shown_ && engine_) Note(engine_->time().unscaledTime);
}

void FrameRateMeter::NoteShown(double seconds) {
  if (!shown_) times_.clear();  // the engine's frames are not what was seen
  shown_ = true;
  Note(seconds);
}

void FrameRateMeter::Note(double seconds) {
  times_.push_back(seconds);
  // Keep one frame at or before the span's start, to measure the span from.
  while (times_.size() > 2 && times_[1] <= seconds - kSpan) times_.pop_front();
}

double FrameRateMeter::rate() const {
  if (times_.size() < 2) return 0;
  const double span = times_.back() - times_.front();
  if (!(span > 0)) return 0;
  return static_cast<double>(times_.size() - 1) / span;
}

std::string FrameRateMeter::Readout() const {
  return std::to_string(std::lround(rate())) + " FPS";
}

}  // namespace sl
