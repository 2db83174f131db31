#pragma once
// Where audio sources send what they do: a backend turns these calls into
// sound (the desktop mixer) or keeps them (RecordingAudioBackend, headless).
// Sources follow unscaled time, so a sound keeps playing, and ends, while the
// time scale is 0 (a paused game still plays its music and the failure sound).

#include <cstdint>
#include <string>

namespace sl {

class AudioClip;

enum class AudioCall {
  kPlay,     // the source's clip, from its start, replacing what the source played
  kOneShot,  // a clip once, over whatever the source plays
  kStop,     // the clip and the one-shots of the source fall silent
  kChange,   // volume, pitch, mute or loop of a sounding source changed
};

struct AudioEvent {
  AudioCall call = AudioCall::kPlay;
  std::uint64_t source = 0;         // the source's number within its Engine, from 1
  std::string sourcePath;           // the source's object path
  const AudioClip* clip = nullptr;  // null when the call has no clip
  std::string clipName;
  // What is heard unless muted, 0 to 1: the source's volume (times the
  // one-shot's volume scale).
  double volume = 1;
  double pitch = 1;
  bool loop = false;  // the source's flag; one-shots never loop
  bool mute = false;
  double gameTime = 0;
  double unscaledTime = 0;
  std::uint64_t frame = 0;

  // One line for logs and test failures: "play Hud/Sound music volume 0.6 ...".
  std::string ToText() const;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Submit(const AudioEvent& event) = 0;
};

}  // namespace sl
