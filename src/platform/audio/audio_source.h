#pragma once
// Plays audio clips on its object. Playback follows unscaled time (frame time):
// a sound goes on, and a non-looping clip ends after its length / pitch, while
// the time scale is 0. Every play, one-shot and stop goes to the Engine's audio
// backend (AudioSystem) with the object's path.
//
// - Play(): the current clip from its start, replacing what the source played.
// - PlayOneShot(clip, scale): the clip once at volume × scale, over whatever
//   plays; the current clip stays as it is. Stop() silences one-shots too.
// - A muted source goes on playing, silently; isPlaying stays true.
// - A source plays only while enabled on an object active in the hierarchy:
//   disabling it or deactivating its object stops it; enabling it again plays
//   its clip when playOnAwake is set (so does its first enabling).
// - Setting `clip` to another clip while playing stops the playing one.
// - A change of pitch or loop while playing counts from the frame time of the
//   audio system's next look (the audio stage): exact for changes made in the
//   frame before it (animation events included), one frame late for changes
//   made after it or between frames. A
//   looping clip whose loop is turned off plays its current loop out.

#include <cstdint>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace sl {

class AudioSource : public Behaviour {
  SL_COMPONENT(AudioSource, Behaviour)

  AudioClip* clip = nullptr;
  float volume = 1;  // 0 to 1; any value is taken and clamped where it plays
  float pitch = 1;   // playback rate; 0 holds the sound where it is
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void Play();
  void PlayOneShot(AudioClip* oneShot, float volumeScale = 1);
  void Stop();

  // The current clip is playing (one-shots do not count).
  bool isPlaying() const;
  // Seconds into the playing clip (within its length); 0 when not playing.
  double time() const;
  // One-shots still sounding.
  int playingOneShots() const;
  // The source's number within its Engine (0 before it wakes).
  std::uint64_t id() const { return id_; }

  // Once a frame, from AudioSystem.
  void Poll();

 private:
  struct Told {
    float volume;
    float pitch;
    bool loop;
    bool mute;
    bool operator==(const Told&) const = default;
  };
  AudioEvent Describe(AudioCall call, const AudioClip* what, double scale) const;
  Told Settings() const { return Told{volume, pitch, loop, mute}; }
  // Unrounded seconds of clip played since Play.
  double Played() const;
  bool PlayedOut() const;
  // Stops and tells the backend when anything sounds.
  void Silence();

  std::uint64_t id_ = 0;
  bool playing_ = false;
  const AudioClip* playing_clip_ = nullptr;
  double base_position_ = 0;  // clip seconds at base_time_
  double base_time_ = 0;      // unscaled seconds
  float base_pitch_ = 1;
  bool base_loop_ = false;
  std::vector<double> one_shot_ends_;  // unscaled seconds
  Told told_{};
};

}  // namespace sl
