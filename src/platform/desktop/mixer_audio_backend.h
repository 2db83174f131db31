#pragma once
// The desktop's sound: audio sources played through SDL2_mixer. Install it
// in an engine's audio system (AudioSystem::SetBackend) in place of the
// recording backend.
//
// Each clip's samples are made once: synthesised from its declaration
// (exactly its length) or read from its file; Preload makes them for a list
// of clips at load, anything else is made when first played. A source's clip
// plays on a mixer channel of its own, looping as the source says; each
// one-shot on another channel, over it. Volume and mute set the channels'
// volume; pitch plays samples resampled to that rate (cached per clip and
// pitch), so a clip at pitch 2 lasts half its length; a change of pitch or
// loop while sounding goes on from where the clip had got to. Pitch 0 holds
// the sound where it is.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/core/ref.h"

struct Mix_Chunk;

namespace sl {

class AudioClip;

class MixerAudioBackend : public AudioBackend {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 32;

  // Opens the audio device; throws DesktopError when there is none.
  explicit MixerAudioBackend(std::filesystem::path content_dir);
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  // Throws DesktopError when a clip's file cannot be read.
  void Preload(const std::vector<const AudioClip*>& clips);
  void Submit(const AudioEvent& event) override;

  // Seconds of sound made for a clip at a pitch (0 when not made yet).
  double SecondsOf(const AudioClip& clip, double pitch = 1) const;
  // The source's clip is on a channel and playing (a held pitch-0 sound counts).
  bool IsPlaying(std::uint64_t source) const;
  // Mixer channels sounding for the source, its clip and its one-shots.
  int SoundingChannels(std::uint64_t source) const;
  // 0..128, the mixer's volume of the source's clip channel; -1 when it has none.
  int ChannelVolume(std::uint64_t source) const;
  std::size_t clipsMade() const { return samples_.size(); }

 private:
  struct Samples;
  struct Played;
  struct Source;

  const Samples& SamplesOf(const AudioClip& clip);
  Mix_Chunk* ChunkAt(const AudioClip& clip, double pitch);
  void PlayMain(Source& s, const AudioEvent& e, double from_seconds);
  void StopMain(Source& s);
  void Forget(Played& p);
  bool Live(const Played& p) const;
  void ApplyVolume(Source& s);
  int Volume(const Source& s, double scale) const;

  std::filesystem::path content_dir_;
  std::map<const AudioClip*, std::unique_ptr<Samples>> samples_;
  std::map<std::uint64_t, std::unique_ptr<Source>> sources_;
};

}  // namespace sl
