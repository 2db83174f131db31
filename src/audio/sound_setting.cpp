/*
 * Writes one mute value over the flags of the sources found at the time of the call, without
 * remembering their earlier values.
 */
#include "audio/sound_setting.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"

namespace game {

void SetEveryAudioSourceMuted(bool muted) {
  for (sl::AudioSource* source : sl::Engine::Get().FindObjectsOfType<sl::AudioSource>())
    source->mute = muted;
}

}  // namespace game
