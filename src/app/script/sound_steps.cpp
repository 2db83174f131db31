// The automation script's sound steps: expect sound and expect no-sound
// (docs/automation.md). Both read what the run's audio backend recorded: a
// headless run plays through the recording backend, a window with a script
// through one that plays and records.

#include <cstdint>
#include <string>
#include <vector>

#include "app/script/install.h"
#include "app/script/script_error.h"
#include "app/script/step_context.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"

namespace sl::app {
namespace {

constexpr const char* kSoundMark = "sound";
// Plays a failure describes at most; a long run plays many.
constexpr std::size_t kPlaysShown = 5;

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

// What a sound check sees: the plays and one-shots since the previous sound
// check, counted per clip (exact however many there were), and those of them
// the record still keeps, oldest first.
struct Heard {
  RecordingAudioBackend::Tally counts;  // clips heard only
  std::vector<AudioEvent> kept;

  std::uint64_t Times(const std::string& clip) const {
    auto it = counts.find(clip);
    return it == counts.end() ? 0 : it->second;
  }
  std::vector<AudioEvent> KeptOf(const std::string& clip) const {
    std::vector<AudioEvent> out;
    for (const AudioEvent& e : kept)
      if (e.clipName == clip) out.push_back(e);
    return out;
  }
};

// The sounds since the previous sound check; the next check starts after
// them. The check's marks are the record's own counts as it stood: the calls
// received, and per clip its plays and one-shots.
Heard TakeSounds(StepContext& context) {
  RecordingAudioBackend* recording = AudioSystem::Of(context.engine()).recording();
  if (!recording) throw StepFailure("this run's audio backend keeps no record of what it plays");
  std::uint64_t& mark = context.Mark(kSoundMark);
  const bool fresh = mark > recording->received();  // another record was put in
  if (fresh) mark = 0;
  Heard heard;
  for (AudioEvent& e : recording->ReceivedSince(mark))
    if (e.call == AudioCall::kPlay || e.call == AudioCall::kOneShot)
      heard.kept.push_back(std::move(e));
  mark = recording->received();
  for (const auto& [clip, total] : recording->SoundsPerClip()) {
    std::uint64_t& seen = context.Mark(std::string(kSoundMark) + " " + clip);
    if (fresh || seen > total) seen = 0;
    if (total > seen) heard.counts.emplace(clip, total - seen);
    seen = total;
  }
  return heard;
}

// A clip name that names nothing is a mistake in the script, not silence.
void CheckClipExists(StepContext& context, const std::string& clip) {
  if (!context.engine().assets().Find(AudioClip::kKind, clip))
    throw StepFailure("no audio clip " + Quoted(clip) + " in the content");
}

// "2: one-shot on "GPSoundManager/Effects" at volume 0.6, play on "Music" at volume 1 (muted)":
// the count, then the latest few plays the record still keeps.
std::string Described(std::uint64_t times, const std::vector<AudioEvent>& plays) {
  std::string out = std::to_string(times);
  if (plays.empty())
    return out + " (before the latest " + std::to_string(RecordingAudioBackend::kKept) +
           " calls the record keeps)";
  const std::size_t first = plays.size() > kPlaysShown ? plays.size() - kPlaysShown : 0;
  out += ": ";
  if (times > plays.size() - first) out += "..., ";
  for (std::size_t i = first; i < plays.size(); ++i) {
    const AudioEvent& e = plays[i];
    out += i > first ? ", " : "";
    out += std::string(e.call == AudioCall::kOneShot ? "one-shot" : "play") + " on " +
           Quoted(e.sourcePath) + " at volume " + Value(e.volume).ToText() +
           (e.mute ? " (muted)" : "");
  }
  return out;
}

std::string OtherClips(const Heard& heard) {
  std::string out;
  for (const auto& [clip, times] : heard.counts)
    out += (out.empty() ? "" : ", ") + (clip.empty() ? std::string("(no clip)") : clip);
  return out;
}

void ExpectSound(StepContext& context, const ScriptStep& step) {
  const std::string& clip = step.Word(0);
  const Heard heard = TakeSounds(context);
  const std::uint64_t times = heard.Times(clip);
  const bool exact = step.args.size() > 1;
  const auto want = exact ? static_cast<std::uint64_t>(step.Int(1)) : 1;
  if (times == 0) CheckClipExists(context, clip);
  if (exact ? times == want : times > 0) return;
  std::string got = times == 0 ? "none" : Described(times, heard.KeptOf(clip));
  if (times == 0 && !heard.counts.empty()) got += " (heard: " + OtherClips(heard) + ")";
  throw StepFailure("expected sound " + Quoted(clip) +
                    (exact ? " " + std::to_string(want) + (want == 1 ? " time" : " times") : "") +
                    " since the last sound check, got " + got);
}

void ExpectNoSound(StepContext& context, const ScriptStep& step) {
  const std::string& clip = step.Word(0);
  const Heard heard = TakeSounds(context);
  const std::uint64_t times = heard.Times(clip);
  if (times == 0) return CheckClipExists(context, clip);
  throw StepFailure("expected no sound " + Quoted(clip) + " since the last sound check, got " +
                    Described(times, heard.KeptOf(clip)));
}

}  // namespace

// SetHandler throws for a step the table does not define, so both steps must be defined before
// this runs.
void InstallSoundSteps(StepTable& steps) {
  steps.SetHandler("expect sound", ExpectSound);
  steps.SetHandler("expect no-sound", ExpectNoSound);
}

}  // namespace sl::app
