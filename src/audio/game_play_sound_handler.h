#pragma once
// A level's music and effects, the in-level sound button, and the sound setting.

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"

namespace game {

class GamePlaySoundHandler : public sl::Behaviour {
  SL_COMPONENT(GamePlaySoundHandler, sl::Behaviour)
  static inline sl::Ref<GamePlaySoundHandler> Instance;
  // The handler on the active object tagged "GP_SoundManager", as the level's
  // sound requests find it; null when there is none.
  static GamePlaySoundHandler* OfTaggedObject();
  // Volume range of one coin of the reward count-up.
  static constexpr float kCoinVolumeMin = 0.3f, kCoinVolumeMax = 0.8f;

  sl::Ref<sl::AudioSource> source;             // music, failure sound, grenade throw
  sl::Ref<sl::AudioSource> otherSource;        // deaths, planting, explosions, coins
  std::vector<sl::AudioClip*> BGSoundsEffect;  // 1 mission complete, 2 mission failed
  std::vector<sl::AudioClip*> deathClip;
  sl::AudioClip* plantingSound = nullptr;
  sl::AudioClip* explosionEffect = nullptr;
  sl::AudioClip* coinEffect = nullptr;
  sl::AudioClip* throwSoundEffect = nullptr;
  sl::Ref<sl::Image> btnSoundImage;
  std::vector<sl::Sprite*> OnOffSprites;  // 0 off face, 1 on face

  void Awake() override;
  void OnEnable() override;

  void TriggerBGSoundEffect(int soundID);
  void TriggerDeathSoundEffect();
  void PlayPlantingSound();
  void StopPlantingSound();
  void PlayExplosionEffect();
  void PlayRandomCoinEffect();
  void TriggerMissionFailedSoundEffect();
  void TriggerThrowEffectGrenade();
  void BtnOnSoundClick();
  void SetAllAudioSource(bool isActive);

 private:
  void ShowFace(std::size_t index);
};

}  // namespace game
