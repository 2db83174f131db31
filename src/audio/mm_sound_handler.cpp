/*
 * Plays the menu's music and click sounds through one audio source and applies the stored sound
 * setting. Awake seeds that setting and fetches the source, OnEnable turns the stored value into
 * mute flags, and the music triggers share PlayMusic, which swaps the source's clip and starts it.
 */
#include "audio/mm_sound_handler.h"

#include "audio/sound_setting.h"
#include "platform/core/entity.h"
#include "platform/store/store_registry.h"
#include "profile/profile_keys.h"

namespace game {

SL_DEFINE_COMPONENT(MMSoundHandler, sl::Behaviour) {
  b.Field("source", &MMSoundHandler::source);
  b.Field("clips", &MMSoundHandler::clips);
  b.Field("clickClip", &MMSoundHandler::clickClip);
  b.Operation("TriggerMMSound", &MMSoundHandler::TriggerMMSound);
  b.Operation("TriggerLSSound", &MMSoundHandler::TriggerLSSound);
  b.Operation("TriggerGSSound", &MMSoundHandler::TriggerGSSound);
  b.Operation("TriggerClickSoundEffect", &MMSoundHandler::TriggerClickSoundEffect);
  b.Operation("SetAllAudioSource", &MMSoundHandler::SetAllAudioSource);
}

void MMSoundHandler::Awake() {
  sl::KeyValueStore& store = sl::StoreRegistry::Current();
  {
    // The setting and its marker land together, as one event.
    sl::StoreTransaction seeding(store);
    // The marker decides, not the setting itself, so a 0 stored later survives the next Awake.
    if (store.ReadInt(keys::kSoundInitialize) == 0) {
      store.WriteInt(keys::kIsSound, 1);
      store.WriteInt(keys::kSoundInitialize, 1);
    }
  }
  Instance = sl::Ref<MMSoundHandler>(this);
  source = entity().GetComponent<sl::AudioSource>();
}

void MMSoundHandler::OnEnable() {
  // Values other than 0 and 1 are left alone.
  switch (sl::StoreRegistry::Current().ReadInt(keys::kIsSound)) {
    case 0:
      SetAllAudioSource(true);
      break;
    case 1:
      SetAllAudioSource(false);
      break;
    default:
      break;
  }
}

void MMSoundHandler::PlayMusic(std::size_t index) {
  source->clip = clips.at(index);
  source->Play();
}

void MMSoundHandler::TriggerMMSound() {
  PlayMusic(0);
}
void MMSoundHandler::TriggerLSSound() {
  PlayMusic(1);
}
void MMSoundHandler::TriggerGSSound() {
  PlayMusic(2);
}

void MMSoundHandler::TriggerClickSoundEffect(int clickID) {
  // at() throws std::out_of_range for an id outside the list; a negative id turns into a huge
  // index and throws too.
  source->PlayOneShot(clickClip.at(static_cast<std::size_t>(clickID)), 1);
}

// True mutes and false unmutes, which is why OnEnable passes true for a stored 0.
void MMSoundHandler::SetAllAudioSource(bool isActive) {
  SetEveryAudioSourceMuted(isActive);
}

}  // namespace game
