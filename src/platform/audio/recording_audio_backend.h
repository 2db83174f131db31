#pragma once
// The headless backend: keeps the calls it receives, in order, so tests and
// the automation script can check what was played, where, how loud and when.
//
// A long run plays without end (level after level), so the record is bounded
// as the debug log's is: it keeps the latest kKept calls whole, and for every
// clip a running count of each kind of call, which never forgets. A count
// over any stretch of the run is therefore exact however long it was; only the
// details of calls older than the latest kKept are gone.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace sl {

class RecordingAudioBackend : public AudioBackend {
 public:
  static constexpr std::size_t kKept = 10000;

  void Submit(const AudioEvent& event) override;

  // Calls received since the backend was made, kept or not (Clear leaves it).
  std::uint64_t received() const { return received_; }
  // The calls kept (the latest kKept at most), oldest first.
  std::vector<AudioEvent> events() const { return ReceivedSince(0); }
  std::size_t kept() const { return ring_.size(); }
  // The kept calls among those after the first `count` received, oldest
  // first; calls that fell out of the record are missing.
  std::vector<AudioEvent> ReceivedSince(std::uint64_t count) const;
  // The kept calls of one kind, in order; with a clip name, only those of that clip.
  std::vector<AudioEvent> Calls(AudioCall call, std::string_view clip = {}) const;
  // Every call of one kind received since the last Clear, kept or not; with a
  // clip name, of that clip.
  std::uint64_t Count(AudioCall call, std::string_view clip = {}) const;
  // Plays and one-shots received since the backend was made, per clip name
  // (the empty name for calls without a clip), kept or not; a clip never
  // played is absent.
  using Tally = std::map<std::string, std::uint64_t, std::less<>>;
  Tally SoundsPerClip() const;
  // Forgets the kept calls and starts the counts of Count afresh.
  void Clear();

 private:
  using PerCall = std::array<std::uint64_t, 4>;  // by AudioCall

  // Call n (from 0) in slot (n - cleared_at_) % kKept; slots are written over in place,
  // keeping their strings' storage, so a steady stream of calls allocates
  // nothing once the ring has come round.
  std::vector<AudioEvent> ring_;
  std::uint64_t received_ = 0;
  std::uint64_t cleared_at_ = 0;  // received_ at the last Clear
  // Since the backend was made, and as they stood at the last Clear.
  std::map<std::string, PerCall, std::less<>> per_clip_, per_clip_cleared_;
  PerCall per_call_{}, per_call_cleared_{};
};

}  // namespace sl
