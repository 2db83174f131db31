#include "platform/audio/recording_audio_backend.h"

namespace sl {

namespace {
std::size_t Index(AudioCall call) {
  return static_cast<std::size_t>(call);
}
}  // namespace

void RecordingAudioBackend::Submit(const AudioEvent& event) {
  if (ring_.size() < kKept) {
    // Its whole size at once: growing step by step would allocate now and then.
    if (ring_.empty()) ring_.reserve(kKept);
    ring_.push_back(event);
  } else {
    ring_[(received_ - cleared_at_) % kKept] = event;
  }
  ++received_;
  ++per_call_[Index(event.call)];
  auto it = per_clip_.find(event.clipName);
  if (it == per_clip_.end()) it = per_clip_.emplace(event.clipName, PerCall{}).first;
  ++it->second[Index(event.call)];
}

std::vector<AudioEvent> RecordingAudioBackend::ReceivedSince(std::uint64_t count) const {
  if (count >= received_) return {};
  // The ring holds the last ring_.size() calls of received_.
  const std::uint64_t wanted = received_ - count;
  const std::size_t take = wanted < ring_.size() ? static_cast<std::size_t>(wanted) : ring_.size();
  std::vector<AudioEvent> out;
  out.reserve(take);
  for (std::uint64_t n = received_ - take; n < received_; ++n)
    out.push_back(ring_[(n - cleared_at_) % kKept]);
  return out;
}

std::vector<AudioEvent> RecordingAudioBackend::Calls(AudioCall call, std::string_view clip) const {
  std::vector<AudioEvent> out;
  for (AudioEvent& e : events())
    if (e.call == call && (clip.empty() || e.clipName == clip)) out.push_back(std::move(e));
  return out;
}

std::uint64_t RecordingAudioBackend::Count(AudioCall call, std::string_view clip) const {
  const std::size_t i = Index(call);
  if (clip.empty()) return per_call_[i] - per_call_cleared_[i];
  auto now = per_clip_.find(clip);
  if (now == per_clip_.end()) return 0;
  auto then = per_clip_cleared_.find(clip);
  return now->second[i] - (then == per_clip_cleared_.end() ? 0 : then->second[i]);
}

RecordingAudioBackend::Tally RecordingAudioBackend::SoundsPerClip() const {
  Tally out;
  for (const auto& [clip, calls] : per_clip_)
    if (const std::uint64_t n = calls[Index(AudioCall::kPlay)] + calls[Index(AudioCall::kOneShot)])
      out.emplace(clip, n);
  return out;
}

void RecordingAudioBackend::Clear() {
  // The ring's storage stays; what Clear leaves (received, SoundsPerClip) is
  // what the automation script's marks are counted in.
  ring_.clear();
  cleared_at_ = received_;
  per_clip_cleared_ = per_clip_;
  per_call_cleared_ = per_call_;
}

}  // namespace sl
