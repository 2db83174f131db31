/*
 * Watches the player's health every frame and turns the first reading at or below zero into a
 * single delayed mission failed screen. Awake gathers the components Update reads, while temp is
 * switched from outside and keeps the camera shake going for as long as it is set.
 */
#include "mission/player_manager.h"

#include "audio/game_play_sound_handler.h"
#include "audio/sound_setting.h"
#include "mission/level_manager_script.h"
#include "platform/core/engine.h"

namespace game {

SL_DEFINE_COMPONENT(PlayerManager, sl::Behaviour) {
  b.Field("damageHandler", &PlayerManager::damageHandler);
  b.Field("PlayerEventHandler", &PlayerManager::PlayerEventHandler);
  b.Field("m_Inventory", &PlayerManager::m_Inventory);
  b.Field("temp", &PlayerManager::temp);
  b.Field("missionFailedScreen", &PlayerManager::missionFailedScreen);
  b.Field("healthBar", &PlayerManager::healthBar);
  b.Field("levelManager", &PlayerManager::levelManager);
  b.Field("isMissionFaiiled", &PlayerManager::isMissionFaiiled);
  b.Field("crossHair", &PlayerManager::crossHair);
  b.Operation(PlayerManager::kShowMissionFailedScreen, &PlayerManager::ShowMissionFailedScreen);
  b.Operation("StopAllAudioSource", &PlayerManager::StopAllAudioSource);
}

void PlayerManager::Awake() {
  damageHandler = entity().GetComponent<sl::PlayerDamageHandler>();
  m_Inventory = entity().GetComponent<sl::Inventory>();
  PlayerEventHandler = sl::Engine::Get().FindObjectOfType<sl::PlayerEvents>();
  Instance = sl::Ref<PlayerManager>(this);
}

void PlayerManager::Update() {
  // Sent before the damage handler check, so the shake works without one.
  if (temp && PlayerEventHandler) PlayerEventHandler->groundStomp.Send(kShakeIntensity);
  if (!damageHandler) return;
  const float health = damageHandler->health;
  // An emptied bar stays empty, even if health comes back.
  if (healthBar && healthBar->fillAmount() > 0) healthBar->SetFillAmount(health / kFullHealth);
  // The flag latches on the first dead frame; without it each later frame would schedule another
  // screen.
  if (health <= 0 && !isMissionFaiiled) {
    ScheduleCall(kShowMissionFailedScreen, kFailedScreenDelay);
    if (crossHair) crossHair->SetActive(false);
    isMissionFaiiled = true;
  }
}

void PlayerManager::ShowMissionFailedScreen() {
  // Muting comes first: done after the failure sound starts, it would silence that sound too.
  StopAllAudioSource();
  if (GamePlaySoundHandler* sound = GamePlaySoundHandler::OfTaggedObject())
    sound->TriggerMissionFailedSoundEffect();
  if (levelManager && levelManager->painHud) levelManager->painHud->SetDrawing(false);
  if (missionFailedScreen) missionFailedScreen->SetActive(true);
}

void PlayerManager::StopAllAudioSource() {
  SetEveryAudioSourceMuted(true);
}

}  // namespace game
