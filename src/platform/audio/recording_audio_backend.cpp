/*
 * Searches the recorded events by kind of call, an empty clip name matching any clip; Calls
 * returns copies, so its result outlasts a later Clear.
 */
#include "platform/audio/recording_audio_backend.h"

namespace sl {

std::vector<AudioEvent> RecordingAudioBackend::Calls(AudioCall call, std::string_view clip) const {
  std::vector<AudioEvent> out;
  for (const AudioEvent& e : events_)
    if (e.call == call && (clip.empty() || e.clipName == clip)) out.push_back(e);
  return out;
}

std::size_t RecordingAudioBackend::Count(AudioCall call, std::string_view clip) const {
  std::size_t n = 0;
  for (const AudioEvent& e : events_)
    if (e.call == call && (clip.empty() || e.clipName == clip)) ++n;
  return n;
}

}  // namespace sl
