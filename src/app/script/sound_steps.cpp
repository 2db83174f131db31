// The automation script's sound steps: expect sound and expect no-sound
// (docs/automation.md). Both read what the run's audio backend recorded: a
// headless run plays through the recording backend.

#include <cstdint>
#include <set>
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

// Both sound checks share this mark, so sounds taken by one are gone for the other. Log checks
// count under a key of their own.
constexpr const char* kSoundMark = "sound";

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

// Every play and one-shot since the previous sound check; the next check
// starts after them.
std::vector<AudioEvent> TakeSounds(StepContext& context) {
  RecordingAudioBackend* recording = AudioSystem::Of(context.engine()).recording();
  if (!recording) throw StepFailure("this run's audio backend keeps no record of what it plays");
  const std::vector<AudioEvent>& events = recording->events();
  // A reference into the context, so the assignments below are what the next check reads.
  std::uint64_t& mark = context.Mark(kSoundMark);
  // With a mark of 7 and only 3 events on record, reading restarts at 0.
  if (mark > events.size()) mark = 0;  // the record was cleared
  std::vector<AudioEvent> sounds;
  for (std::size_t i = static_cast<std::size_t>(mark); i < events.size(); ++i)
    if (events[i].call == AudioCall::kPlay || events[i].call == AudioCall::kOneShot)
      sounds.push_back(events[i]);
  // Counts events of every kind, not just the plays kept above, because the mark is an index into
  // the whole record.
  mark = events.size();
  return sounds;
}

// Matches the whole name exactly and keeps the order of the record.
std::vector<AudioEvent> OfClip(const std::vector<AudioEvent>& sounds, const std::string& clip) {
  std::vector<AudioEvent> out;
  for (const AudioEvent& e : sounds)
    if (e.clipName == clip) out.push_back(e);
  return out;
}

// A clip name that names nothing is a mistake in the script, not silence.
void CheckClipExists(StepContext& context, const std::string& clip) {
  if (!context.engine().assets().Find(AudioClip::kKind, clip))
    throw StepFailure("no audio clip " + Quoted(clip) + " in the content");
}

// "one-shot on "GPSoundManager/Effects" at volume 0.6, play on "Music" at volume 1 (muted)"
std::string Described(const std::vector<AudioEvent>& plays) {
  std::string out;
  for (const AudioEvent& e : plays) {
    out += out.empty() ? "" : ", ";
    out += std::string(e.call == AudioCall::kOneShot ? "one-shot" : "play") + " on " +
           Quoted(e.sourcePath) + " at volume " + Value(e.volume).ToText() +
           (e.mute ? " (muted)" : "");
  }
  return out;
}

std::string OtherClips(const std::vector<AudioEvent>& sounds) {
  std::set<std::string> names;
  // The set lists a clip once however often it played, in sorted order, so the error line stays
  // short and stable.
  for (const AudioEvent& e : sounds) names.insert(e.clipName.empty() ? "(no clip)" : e.clipName);
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

// Takes the sounds of all clips, not just the one asked for. If A and B both played, checking for
// A uses up B as well, and a check for B straight after it finds nothing.
void ExpectSound(StepContext& context, const ScriptStep& step) {
  const std::string& clip = step.Word(0);
  const std::vector<AudioEvent> sounds = TakeSounds(context);
  const std::vector<AudioEvent> plays = OfClip(sounds, clip);
  // Without a count, one play or more passes. With a count the number must match exactly: 3 plays
  // against a count of 2 fail.
  const bool exact = step.args.size() > 1;
  const std::size_t want = exact ? static_cast<std::size_t>(step.Int(1)) : 1;
  // Comes before the comparison so that an unknown clip is reported as such, even with a count of
  // 0, which would otherwise pass.
  if (plays.empty()) CheckClipExists(context, clip);
  if (exact ? plays.size() == want : !plays.empty()) return;
  std::string got = plays.empty() ? "none" : std::to_string(plays.size()) + ": " + Described(plays);
  // Names what did play, which helps tell a wrong clip from silence.
  if (plays.empty() && !sounds.empty()) got += " (heard: " + OtherClips(sounds) + ")";
  throw StepFailure("expected sound " + Quoted(clip) +
                    (exact ? " " + std::to_string(want) + (want == 1 ? " time" : " times") : "") +
                    " since the last sound check, got " + got);
}

// Moves the shared mark like the positive check does, whether it passes or fails.
void ExpectNoSound(StepContext& context, const ScriptStep& step) {
  const std::string& clip = step.Word(0);
  const std::vector<AudioEvent> plays = OfClip(TakeSounds(context), clip);
  // Silence alone is not enough to pass: a misspelt clip never plays, so its existence is checked
  // too.
  if (plays.empty()) return CheckClipExists(context, clip);
  throw StepFailure("expected no sound " + Quoted(clip) + " since the last sound check, got " +
                    std::to_string(plays.size()) + ": " + Described(plays));
}

}  // namespace

// SetHandler throws for a step the table does not define, so both steps must be defined before
// this runs.
void InstallSoundSteps(StepTable& steps) {
  steps.SetHandler("expect sound", ExpectSound);
  steps.SetHandler("expect no-sound", ExpectNoSound);
}

}  // namespace sl::app
