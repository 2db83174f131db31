#pragma once
// Hooks of the first level's scripted intro, called by its animations.

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace game {

class LevelOneManager : public sl::Behaviour {
  SL_COMPONENT(LevelOneManager, sl::Behaviour)
  sl::Ref<sl::Entity> jack;  // the intro character, with an animator
  sl::Ref<sl::Entity> PathAnimator;
  sl::Ref<sl::Entity> UI;
  sl::Ref<sl::Entity> player;
  sl::Ref<sl::Entity> targets;
  sl::Ref<sl::Entity> grenade;
  sl::Ref<sl::AudioSource> source;
  sl::AudioClip* breathigSound = nullptr;
  sl::AudioClip* jumpSoundEffect = nullptr;

  void Start() override;
  void TriggerIdleAnimation();
  void SwitchToFirstPerson();
  void PlayBreathingSoundEffect();
  void JumpOnFloorSoundEffect();
};

}  // namespace game
