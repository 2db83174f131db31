// The recording backend keeps the latest kKept calls and no more, however
// long a run plays, while its counts stay exact over the whole run: the
// smallest run past the bound is kKept + 1 calls, whose first falls out.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/recording_audio_backend.h"

namespace sl::audio_test {
namespace {

constexpr std::size_t kKept = RecordingAudioBackend::kKept;

// Call `n` of a run: a one-shot of "shot" from source n (so each call can be
// told apart), every third a play of "music" instead.
AudioEvent Call(std::uint64_t n) {
  AudioEvent e;
  e.call = n % 3 == 0 ? AudioCall::kPlay : AudioCall::kOneShot;
  e.clipName = n % 3 == 0 ? "music" : "shot";
  e.source = n;
  e.sourcePath = "Level/Enemies/Soldier (" + std::to_string(n) + ")/Gun";
  return e;
}

std::vector<std::uint64_t> Sources(const std::vector<AudioEvent>& events) {
  std::vector<std::uint64_t> out;
  for (const AudioEvent& e : events) out.push_back(e.source);
  return out;
}

std::uint64_t Plays(std::uint64_t calls) {
  return (calls + 2) / 3;  // calls 0, 3, 6, ...
}

TEST(RecordingAudioBackend, KeepsTheLatestCallsOnlyAndCountsThemAll) {
  RecordingAudioBackend record;
  for (std::uint64_t n = 0; n < kKept; ++n) record.Submit(Call(n));
  EXPECT_EQ(record.kept(), kKept);
  EXPECT_EQ(record.events().front().source, 0u);

  record.Submit(Call(kKept));  // the first call falls out
  EXPECT_EQ(record.received(), kKept + 1);
  EXPECT_EQ(record.kept(), kKept);
  const std::vector<AudioEvent> kept = record.events();
  ASSERT_EQ(kept.size(), kKept);
  EXPECT_EQ(kept.front().source, 1u);
  EXPECT_EQ(kept.back().source, kKept);
  EXPECT_EQ(kept.back().sourcePath, Call(kKept).sourcePath);
  EXPECT_EQ(record.Count(AudioCall::kPlay, "music"), Plays(kKept + 1));
  EXPECT_EQ(record.Count(AudioCall::kOneShot), kKept + 1 - Plays(kKept + 1));

  // Three times round: still the bound, still every call counted.
  const std::uint64_t total = 3 * kKept + 7;
  for (std::uint64_t n = kKept + 1; n < total; ++n) record.Submit(Call(n));
  EXPECT_EQ(record.kept(), kKept);
  EXPECT_EQ(record.events().front().source, total - kKept);
  EXPECT_EQ(record.events().back().source, total - 1);
  EXPECT_EQ(record.Count(AudioCall::kPlay, "music"), Plays(total));
  EXPECT_EQ(record.Count(AudioCall::kOneShot, "shot"), total - Plays(total));
  EXPECT_EQ(record.Count(AudioCall::kStop), 0u);
  EXPECT_EQ(record.SoundsPerClip(), (RecordingAudioBackend::Tally{{"music", Plays(total)},
                                                                  {"shot", total - Plays(total)}}));
  EXPECT_EQ(record.Calls(AudioCall::kPlay, "music").size(), Plays(total) - Plays(total - kKept));
}

TEST(RecordingAudioBackend, CallsSinceAMarkAreTheKeptOnesAfterIt) {
  RecordingAudioBackend record;
  for (std::uint64_t n = 0; n < 5; ++n) record.Submit(Call(n));
  EXPECT_EQ(Sources(record.ReceivedSince(3)), (std::vector<std::uint64_t>{3, 4}));
  EXPECT_TRUE(record.ReceivedSince(5).empty());
  EXPECT_TRUE(record.ReceivedSince(6).empty());

  for (std::uint64_t n = 5; n < kKept + 10; ++n) record.Submit(Call(n));
  // A mark inside the kept calls, and one that fell out of them.
  EXPECT_EQ(Sources(record.ReceivedSince(kKept + 7)),
            (std::vector<std::uint64_t>{kKept + 7, kKept + 8, kKept + 9}));
  const std::vector<AudioEvent> since_three = record.ReceivedSince(3);
  ASSERT_EQ(since_three.size(), kKept);
  EXPECT_EQ(since_three.front().source, 10u);
}

TEST(RecordingAudioBackend, ClearForgetsTheCallsAndRestartsTheCountsButNotTheMarks) {
  RecordingAudioBackend record;
  for (std::uint64_t n = 0; n < 7; ++n) record.Submit(Call(n));
  record.Clear();
  EXPECT_EQ(record.kept(), 0u);
  EXPECT_TRUE(record.events().empty());
  EXPECT_EQ(record.Count(AudioCall::kOneShot), 0u);
  EXPECT_EQ(record.Count(AudioCall::kPlay, "music"), 0u);
  // What the script's marks are counted in goes on.
  EXPECT_EQ(record.received(), 7u);
  EXPECT_EQ(record.SoundsPerClip().at("music"), Plays(7));

  // Round the ring again after the clear: the latest calls, in order.
  const std::uint64_t total = 7 + kKept + 2;
  for (std::uint64_t n = 7; n < total; ++n) record.Submit(Call(n));
  EXPECT_EQ(record.kept(), kKept);
  EXPECT_EQ(record.events().front().source, total - kKept);
  EXPECT_EQ(record.events().back().source, total - 1);
  EXPECT_EQ(Sources(record.ReceivedSince(total - 2)),
            (std::vector<std::uint64_t>{total - 2, total - 1}));
  EXPECT_EQ(record.Count(AudioCall::kPlay, "music"), Plays(total) - Plays(7));
}

}  // namespace
}  // namespace sl::audio_test
