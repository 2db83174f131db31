/*
 * Numbers the sources that wake, polls them once a frame and passes their events to the installed
 * backend. Sources are held by Ref, so one that has died reads as null and is skipped, then
 * dropped by Compact.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/audio/audio_source.h"

namespace sl {

AudioSystem::AudioSystem() {
  SetBackend(nullptr);
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend) {
    auto recording = std::make_unique<RecordingAudioBackend>();
    // Taken before the move below empties the owning pointer; recording_ does not own the backend
    // and must change together with backend_.
    recording_ = recording.get();
    backend_ = std::move(recording);
    return;
  }
  recording_ = dynamic_cast<RecordingAudioBackend*>(backend.get());
  backend_ = std::move(backend);
}

std::uint64_t AudioSystem::Add(AudioSource& source) {
  sources_.emplace_back(&source);
  return next_id_++;
}

void AudioSystem::Submit(AudioEvent event) {
  // With no current Engine the event goes out with its time fields as the caller left them.
  if (Engine::HasCurrent()) {
    const Time& time = Engine::Get().time();
    event.gameTime = time.time;
    event.unscaledTime = time.unscaledTime;
    event.frame = time.frameCount;
  }
  backend_->Submit(event);
}

void AudioSystem::RunStage(double /*dt*/) {
  // Sources that wake during the pass are looked at next frame.
  const std::size_t n = sources_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (AudioSource* s = sources_[i].get()) s->Poll();
  Compact();
}

void AudioSystem::Compact() {
  std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
}

}  // namespace sl
