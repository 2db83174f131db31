/*
 * Plays a level's music and effects and keeps the scene's mute flags in step with the stored sound
 * setting. Awake publishes the handler and takes its music source; OnEnable then applies the
 * setting. The sound button flips the setting, changing the store, the mute flags and the button
 * picture together. Effects passed to PlayOneShot leave the source's assigned clip alone, while
 * background and planting sounds replace it.
 */
#include "audio/game_play_sound_handler.h"

#include "audio/sound_setting.h"
#include "platform/core/engine.h"
#include "platform/store/store_registry.h"
#include "profile/profile_keys.h"

namespace game {

SL_DEFINE_COMPONENT(GamePlaySoundHandler, sl::Behaviour) {
  b.Field("source", &GamePlaySoundHandler::source);
  b.Field("otherSource", &GamePlaySoundHandler::otherSource);
  b.Field("BGSoundsEffect", &GamePlaySoundHandler::BGSoundsEffect);
  b.Field("deathClip", &GamePlaySoundHandler::deathClip);
  b.Field("plantingSound", &GamePlaySoundHandler::plantingSound);
  b.Field("explosionEffect", &GamePlaySoundHandler::explosionEffect);
  b.Field("coinEffect", &GamePlaySoundHandler::coinEffect);
  b.Field("throwSoundEffect", &GamePlaySoundHandler::throwSoundEffect);
  b.Field("btnSoundImage", &GamePlaySoundHandler::btnSoundImage);
  b.Field("OnOffSprites", &GamePlaySoundHandler::OnOffSprites);
  b.Operation("TriggerBGSoundEffect", &GamePlaySoundHandler::TriggerBGSoundEffect);
  b.Operation("TriggerDeathSoundEffect", &GamePlaySoundHandler::TriggerDeathSoundEffect);
  b.Operation("PlayPlantingSound", &GamePlaySoundHandler::PlayPlantingSound);
  b.Operation("StopPlantingSound", &GamePlaySoundHandler::StopPlantingSound);
  b.Operation("PlayExplosionEffect", &GamePlaySoundHandler::PlayExplosionEffect);
  b.Operation("PlayRandomCoinEffect", &GamePlaySoundHandler::PlayRandomCoinEffect);
  b.Operation("TriggerMissionFailedSoundEffect",
              &GamePlaySoundHandler::TriggerMissionFailedSoundEffect);
  b.Operation("TriggerThrowEffectGrenade", &GamePlaySoundHandler::TriggerThrowEffectGrenade);
  b.Operation("BtnOnSoundClick", &GamePlaySoundHandler::BtnOnSoundClick);
  b.Operation("SetAllAudioSource", &GamePlaySoundHandler::SetAllAudioSource);
}

GamePlaySoundHandler* GamePlaySoundHandler::OfTaggedObject() {
  sl::Entity* tagged = sl::Engine::Get().FindWithTag("GP_SoundManager");
  return tagged ? tagged->GetComponent<GamePlaySoundHandler>() : nullptr;
}

// The source found on this object replaces whatever the field held before. A handler that awakes
// later takes over Instance.
void GamePlaySoundHandler::Awake() {
  Instance = sl::Ref<GamePlaySoundHandler>(this);
  source = entity().GetComponent<sl::AudioSource>();
}

// The stored value says whether sound is on, while SetAllAudioSource takes a mute flag, so the two
// are opposites: a stored 1 passes false and shows face 1. A value other than 0 or 1 leaves the
// flags and the picture as they are.
void GamePlaySoundHandler::OnEnable() {
  switch (sl::StoreRegistry::Current().ReadInt(keys::kIsSound)) {
    case 1:
      SetAllAudioSource(false);
      ShowFace(1);
      break;
    case 0:
      SetAllAudioSource(true);
      ShowFace(0);
      break;
    default:
      break;
  }
}

// With no image, or a sprite list too short for the index, the current picture stays.
void GamePlaySoundHandler::ShowFace(std::size_t index) {
  if (btnSoundImage && index < OnOffSprites.size()) btnSoundImage->sprite = OnOffSprites[index];
}

void GamePlaySoundHandler::TriggerBGSoundEffect(int soundID) {
  // at() throws for an index outside the list. A negative soundID becomes a very large index in
  // the cast, so it throws too, before the clip or playback changes.
  source->clip = BGSoundsEffect.at(static_cast<std::size_t>(soundID));
  source->Play();
}

void GamePlaySoundHandler::TriggerDeathSoundEffect() {
  if (deathClip.empty()) return;
  // The upper bound is excluded, so three clips give a pick of 0, 1 or 2. The empty list has
  // already returned, as it has no index to pick.
  int pick = sl::Engine::Get().random().Range(0, static_cast<int>(deathClip.size()));
  otherSource->PlayOneShot(deathClip[static_cast<std::size_t>(pick)], 1);
}

void GamePlaySoundHandler::PlayPlantingSound() {
  otherSource->clip = plantingSound;
  otherSource->Play();
  // Looping keeps the sound going until StopPlantingSound is called, however long the planting
  // takes.
  otherSource->loop = true;
}

void GamePlaySoundHandler::StopPlantingSound() {
  otherSource->Stop();
  // The other effects share this source, so the loop flag set for planting is taken back here.
  otherSource->loop = false;
}

void GamePlaySoundHandler::PlayExplosionEffect() {
  otherSource->PlayOneShot(explosionEffect, 1);
}

void GamePlaySoundHandler::PlayRandomCoinEffect() {
  // The volume is drawn anew for each call, so successive coins differ in loudness.
  otherSource->PlayOneShot(coinEffect,
                           sl::Engine::Get().random().Range(kCoinVolumeMin, kCoinVolumeMax));
}

// Only this one source is unmuted. The stored setting and the other sources' flags stay as they
// were, and BGSoundsEffect needs at least three entries for index 2.
void GamePlaySoundHandler::TriggerMissionFailedSoundEffect() {
  // Heard even with the sound setting off: everything else has been muted.
  source->mute = false;
  TriggerBGSoundEffect(2);
}

void GamePlaySoundHandler::TriggerThrowEffectGrenade() {
  source->PlayOneShot(throwSoundEffect, 1);
  sl::Engine::Get().log().Write("Trigger Throw Effect");
}

void GamePlaySoundHandler::BtnOnSoundClick() {
  sl::KeyValueStore& store = sl::StoreRegistry::Current();
  // Any value but 0 counts as on here, so a stored 5 turns to 0 on the first press and to 1 on the
  // next.
  if (store.ReadInt(keys::kIsSound) != 0) {
    store.WriteInt(keys::kIsSound, 0);
    SetAllAudioSource(true);
    ShowFace(0);
  } else {
    store.WriteInt(keys::kIsSound, 1);
    SetAllAudioSource(false);
    ShowFace(1);
  }
}

// True silences the sources: the argument is passed on unchanged as the mute flag.
void GamePlaySoundHandler::SetAllAudioSource(bool isActive) {
  SetEveryAudioSourceMuted(isActive);
}

}  // namespace game
