#pragma once
// Shows the distance between two fixed points and plays the door and arrival
// sounds that animations ask for.

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/ui/rich_text.h"

namespace game {

class DestinationDistanceCalculator : public sl::Behaviour {
  SL_COMPONENT(DestinationDistanceCalculator, sl::Behaviour)
  static inline sl::Ref<DestinationDistanceCalculator> instance;

  sl::Ref<sl::Entity> startPoint;
  sl::Ref<sl::Entity> endPoint;
  sl::Ref<sl::RichText> dis;
  sl::Ref<sl::AudioSource> source;
  sl::AudioClip* enterSoundEffect = nullptr;
  sl::AudioClip* doorOpenSound = nullptr;
  sl::AudioClip* doorClip = nullptr;
  sl::AudioClip* doorOpenBG = nullptr;

  void Start() override;
  void Update() override;
  void PlayenterSoundEffect();
  void DoorOpenSound();
  void doorOpenClip();
  void doorBG();
};

}  // namespace game
