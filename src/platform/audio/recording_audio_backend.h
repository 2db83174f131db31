#pragma once
// The headless backend: keeps every call it receives, in order, so tests and
// the automation script can check what was played, where, how loud and when.

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace sl {

class RecordingAudioBackend : public AudioBackend {
 public:
  void Submit(const AudioEvent& event) override { events_.push_back(event); }

  const std::vector<AudioEvent>& events() const { return events_; }
  // The calls of one kind, in order; with a clip name, only those of that clip.
  std::vector<AudioEvent> Calls(AudioCall call, std::string_view clip = {}) const;
  std::size_t Count(AudioCall call, std::string_view clip = {}) const;
  void Clear() { events_.clear(); }

 private:
  std::vector<AudioEvent> events_;
};

}  // namespace sl
