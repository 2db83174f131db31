#pragma once
// The audio engine kind of one Engine: the backend its sources play through
// (a RecordingAudioBackend unless another is installed) and the sources that
// have woken. Made on first use (Engine::Module), gone with its Engine.
// Once a frame, in the audio stage, it looks over the sources: clips that have played
// out stop, and changes of volume, pitch, mute or loop on sounding sources go
// to the backend.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/core/engine.h"
#include "platform/core/ref.h"

namespace sl {

class AudioSource;

class AudioSystem : public EngineModule {
 public:
  AudioSystem();
  static AudioSystem& Of(Engine& engine) { return engine.Module<AudioSystem>(); }
  // The current Engine's.
  static AudioSystem& Current() { return Of(Engine::Get()); }

  AudioBackend& backend() { return *backend_; }
  // Null puts a fresh recording backend back.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  // The installed backend when it is the recording one, else null.
  RecordingAudioBackend* recording() { return recording_; }

  // From AudioSource::Awake; returns the source's number.
  std::uint64_t Add(AudioSource& source);
  // Stamps the event with the Engine's clocks and hands it to the backend.
  void Submit(AudioEvent event);

  void RunStage(double dt) override;
  void SceneUnloaded() override { Compact(); }

 private:
  void Compact();

  std::unique_ptr<AudioBackend> backend_;
  RecordingAudioBackend* recording_ = nullptr;
  std::vector<Ref<AudioSource>> sources_;
  std::uint64_t next_id_ = 1;
};

}  // namespace sl
