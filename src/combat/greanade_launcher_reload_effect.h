#pragma once
// The grenade launcher's reload sounds.
// Each operation is an animation event of the reload: it plays its clip once
// on the weapon sound source, over whatever that source already plays.

#include "combat/reload_events.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace game {

class GreanadeLauncherReloadEffect : public sl::Behaviour {
  SL_COMPONENT(GreanadeLauncherReloadEffect, sl::Behaviour)
  static constexpr sl::OpName kClose{"Close"};

  // On the object tagged "WeaponSource", found when it first runs.
  sl::Ref<sl::AudioSource> source;
  sl::AudioClip* open = nullptr;
  sl::AudioClip* bulletOut = nullptr;
  sl::AudioClip* bulletIn = nullptr;
  sl::AudioClip* close = nullptr;
  sl::AudioClip* ready = nullptr;

  void Start() override;

  void Open();
  void BulletsOut();
  void BulletsIn();
  void Close();
  void Ready();

 private:
  void PlayOnce(sl::AudioClip* clip);
};

}  // namespace game
