#pragma once
// The machine guns' reload sounds.
// Each operation is an animation event of the reload: it plays its clip once
// on the weapon sound source, over whatever that source already plays.

#include "combat/reload_events.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace game {

class MachineGunReloadingEffect : public sl::Behaviour {
  SL_COMPONENT(MachineGunReloadingEffect, sl::Behaviour)
  static constexpr sl::OpName kUp{"Up"};
  static constexpr sl::OpName kDown{"down"};

  // On the object tagged "WeaponSource", found when it first runs.
  sl::Ref<sl::AudioSource> source;
  sl::AudioClip* magzineUp = nullptr;
  sl::AudioClip* bulletOut = nullptr;
  sl::AudioClip* bulletIn = nullptr;
  sl::AudioClip* magzineDown = nullptr;
  sl::AudioClip* ready = nullptr;

  void Start() override;

  void Up();
  void BulletsOut();
  void BulletsIn();
  void down();
  void Ready();

 private:
  void PlayOnce(sl::AudioClip* clip);
};

}  // namespace game
