/*
 * Works out playback from the frame clock alone: Play stores a start time, position, rate and loop
 * flag, and Played, PlayedOut, isPlaying and time derive the rest without asking the backend.
 * Play, PlayOneShot and Stop send an event built by Describe straight to the AudioSystem. Poll,
 * called once a frame, notices edits to the public fields by comparing them with the base values
 * and told_. Awake has to come first, as it fetches the id_ that events carry.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/entity.h"

namespace sl {

namespace {
// Frame times sum up; a clip this close to its end counts as played out.
constexpr double kTimeSlack = 1e-9;

double Clock() {
  return Engine::Get().time().unscaledTime;
}
double Clamp01(double v) {
  return std::clamp(v, 0.0, 1.0);
}
}  // namespace

SL_DEFINE_COMPONENT(AudioSource, Behaviour) {
  b.Field("clip", &AudioSource::clip);
  b.Field("volume", &AudioSource::volume);
  b.Field("pitch", &AudioSource::pitch).AtLeast(0);
  b.Field("loop", &AudioSource::loop);
  b.Field("mute", &AudioSource::mute);
  b.Field("playOnAwake", &AudioSource::playOnAwake);
  b.Operation("Play", &AudioSource::Play);
  b.Operation("Stop", &AudioSource::Stop);
}

void AudioSource::Awake() {
  id_ = AudioSystem::Of(Engine::Get()).Add(*this);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Silence();
}

AudioEvent AudioSource::Describe(AudioCall call, const AudioClip* what, double scale) const {
  AudioEvent e;
  e.call = call;
  e.source = id_;
  e.sourcePath = entity().Path();
  e.clip = what;
  if (what) e.clipName = what->name();
  // Clamped before and after scaling, so volume 2 with scale 0.5 gives 0.5 rather than 1.
  e.volume = Clamp01(Clamp01(volume) * scale);
  e.pitch = pitch;
  e.loop = call != AudioCall::kOneShot && loop;
  e.mute = mute;
  return e;
}

void AudioSource::Play() {
  if (!clip || !isActiveAndEnabled()) return;
  playing_ = true;
  playing_clip_ = clip;
  base_position_ = 0;
  base_time_ = Clock();
  base_pitch_ = pitch;
  base_loop_ = loop;
  // The play event already carries these settings, so the next Poll has no change to report.
  told_ = Settings();
  AudioSystem::Of(Engine::Get()).Submit(Describe(AudioCall::kPlay, clip, 1));
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
  if (!oneShot || !isActiveAndEnabled()) return;
  const double rate = std::max(0.0f, pitch);
  // The end is fixed now, at the current pitch: a 0.5 s clip at pitch 2 ends 0.25 s later. At
  // pitch 0 it stays listed until Stop or Silence clears it.
  one_shot_ends_.push_back(rate > 0 ? Clock() + oneShot->length() / rate
                                    : std::numeric_limits<double>::infinity());
  // With a clip playing, told_ is left alone so that Poll still reports an edit it has not sent
  // yet.
  if (!playing_) told_ = Settings();
  AudioSystem::Of(Engine::Get())
      .Submit(Describe(AudioCall::kOneShot, oneShot, std::max(0.0f, volumeScale)));
}

void AudioSource::Stop() {
  playing_ = false;
  one_shot_ends_.clear();
  if (id_ == 0) return;  // never woke: nothing could have played
  AudioSystem::Of(Engine::Get()).Submit(Describe(AudioCall::kStop, clip, 1));
}

void AudioSource::Silence() {
  // playing_ stays true after a clip runs out until the next Poll, so PlayedOut is checked to
  // avoid sending a stop for a finished sound.
  if ((playing_ && !PlayedOut()) || playingOneShots() > 0) Stop();
  playing_ = false;
  one_shot_ends_.clear();
}

// ---------------------------------------------------------------- playback

double AudioSource::Played() const {
  return base_position_ + std::max(0.0, Clock() - base_time_) * std::max(0.0f, base_pitch_);
}

bool AudioSource::PlayedOut() const {
  // Reads playing_clip_, so callers test playing_ first.
  return !base_loop_ && Played() + kTimeSlack >= playing_clip_->length();
}

bool AudioSource::isPlaying() const {
  return playing_ && playing_clip_ == clip && !PlayedOut();
}

double AudioSource::time() const {
  if (!isPlaying()) return 0;
  const double length = playing_clip_->length();
  return base_loop_ ? std::fmod(Played(), length) : std::min(Played(), length);
}

int AudioSource::playingOneShots() const {
  const double now = Clock();
  return static_cast<int>(std::count_if(one_shot_ends_.begin(), one_shot_ends_.end(),
                                        [now](double end) { return end > now + kTimeSlack; }));
}

void AudioSource::Poll() {
  if (playing_ && playing_clip_ != clip) {
    // The clip was swapped under the sound: the old one is cut off.
    playing_ = false;
    AudioEvent e = Describe(AudioCall::kStop, playing_clip_, 1);
    AudioSystem::Of(Engine::Get()).Submit(e);
  }
  if (playing_ && PlayedOut()) playing_ = false;
  if (playing_ && (pitch != base_pitch_ || loop != base_loop_)) {
    // Rebased, so the time played so far keeps the rate it was played at.
    const double length = playing_clip_->length();
    // A looping 2 s clip played for 7 s is rebased to 1 s, so turning loop off leaves 1 s to play.
    // This must precede the assignments below, because Played reads the old base values.
    base_position_ = base_loop_ ? std::fmod(Played(), length) : Played();
    base_time_ = Clock();
    base_pitch_ = pitch;
    base_loop_ = loop;
  }
  const double now = Clock();
  std::erase_if(one_shot_ends_, [now](double end) { return end <= now + kTimeSlack; });
  if ((playing_ || !one_shot_ends_.empty()) && !(Settings() == told_)) {
    told_ = Settings();
    AudioSystem::Of(Engine::Get())
        .Submit(Describe(AudioCall::kChange, playing_ ? clip : nullptr, 1));
  }
}

}  // namespace sl
