#pragma once
// The main menu's music and button sounds, and the first value of the sound
// setting.

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace game {

class MMSoundHandler : public sl::Behaviour {
  SL_COMPONENT(MMSoundHandler, sl::Behaviour)
  static inline sl::Ref<MMSoundHandler> Instance;

  sl::Ref<sl::AudioSource> source;
  std::vector<sl::AudioClip*> clips;      // 0 menu music, 1 level selection, 2 a third track
  std::vector<sl::AudioClip*> clickClip;  // button sounds by click id

  void Awake() override;
  void OnEnable() override;

  void TriggerMMSound();
  void TriggerLSSound();
  void TriggerGSSound();
  void TriggerClickSoundEffect(int clickID);
  void SetAllAudioSource(bool isActive);

 private:
  void PlayMusic(std::size_t index);
};

}  // namespace game
