/*
 * Takes the calls of the level's HUD and of other components and passes each on to the object that
 * carries it out. Zoom, crouch, reload and cease-fire go to the live GamePlayerInput, look speed
 * to GameTouchLook, sound to the audio sources. Fire mode, sensitivity and sound choice are also
 * written to the profile store, which OnEnable and Start read back when a level opens. Delayed
 * steps are scheduled by their operation names, and scene loads run as a sequence.
 */
#include "mission/level_manager_script.h"

#include <limits>

#include "adverts/ad_empty.h"
#include "audio/game_play_sound_handler.h"
#include "frontend/main_menu_manager.h"
#include "mission/game_player_input.h"
#include "mission/game_touch_look.h"
#include "platform/core/sequence.h"
#include "platform/store/store_registry.h"
#include "platform/tactical/agent_animation.h"
#include "profile/profile_keys.h"
#include "profile/user_stats_holder.h"

namespace game {

SL_DEFINE_COMPONENT(LevelManagerScript, sl::Behaviour) {
  b.Field("source", &LevelManagerScript::source);
  b.Field("headshot", &LevelManagerScript::headshot);
  b.Field("headshotSoundEffect", &LevelManagerScript::headshotSoundEffect);
  b.Field("explosionClip", &LevelManagerScript::explosionClip);
  b.Field("fireEffects", &LevelManagerScript::fireEffects);
  b.Field("equipName", &LevelManagerScript::equipName);
  b.Field("btnClick", &LevelManagerScript::btnClick);
  b.Field("btnFire", &LevelManagerScript::btnFire);
  b.Field("isAutoFiring", &LevelManagerScript::isAutoFiring);
  b.Field("modeType", &LevelManagerScript::modeType);
  b.Field("loadingScreen", &LevelManagerScript::loadingScreen);
  b.Field("painHud", &LevelManagerScript::painHud);
  b.Field("pauseSoundToggle", &LevelManagerScript::pauseSoundToggle);
  b.Field("toggleCheckMark", &LevelManagerScript::toggleCheckMark);
  b.Field("isZoom", &LevelManagerScript::isZoom);
  b.Field("isCrouch", &LevelManagerScript::isCrouch);
  b.Field("isWeaponReload", &LevelManagerScript::isWeaponReload);
  // The stored fire mode is applied before the weapon switching's first run,
  // wherever the two objects stand in the scene: a weapon that allows only tap
  // fire overrides the stored mode for the level, so its rule must come last.
  b.FirstRunOrder(-1);
  b.Field("btnAutoFireImage", &LevelManagerScript::btnAutoFireImage);
  b.Field("OnOffSprites", &LevelManagerScript::OnOffSprites);
  b.Field("btnSensivity", &LevelManagerScript::btnSensivity);
  b.Field("color", &LevelManagerScript::color);
  b.Field("addMoney", &LevelManagerScript::addMoney);
  b.Operation("BtnOnAutoFireClick", &LevelManagerScript::BtnOnAutoFireClick);
  b.Operation("BtnModeChanger", &LevelManagerScript::BtnModeChanger);
  b.Operation("SwitchToTapFire", &LevelManagerScript::SwitchToTapFire);
  b.Operation("SwitchToAutoFire", &LevelManagerScript::SwitchToAutoFire);
  b.Operation("ISZoom", &LevelManagerScript::ISZoom);
  b.Operation("OutFocus", &LevelManagerScript::OutFocus);
  b.Operation("IsCrouchPlayer", &LevelManagerScript::IsCrouchPlayer);
  b.Operation("IsWeaponReload", &LevelManagerScript::IsWeaponReload);
  b.Operation("OnSensivityClick", &LevelManagerScript::OnSensivityClick);
  b.Operation("OnSoundToggle", &LevelManagerScript::OnSoundToggle);
  b.Operation("RevertTime", &LevelManagerScript::RevertTime);
  b.Operation("SetGUIStatus", &LevelManagerScript::SetGUIStatus);
  b.Operation("LoadSceneWithName", &LevelManagerScript::LoadSceneWithName);
  b.Operation("BtnNextLevel", &LevelManagerScript::BtnNextLevel);
  b.Operation("TriggerFireSound", &LevelManagerScript::TriggerFireSound);
  b.Operation("Headshot", &LevelManagerScript::Headshot);
  // The constant serves both this binding and ScheduleCall in Headshot, so the scheduled name
  // cannot drift from the bound one.
  b.Operation(LevelManagerScript::kDisableHeadshotLogo, &LevelManagerScript::DisableHeadshotLogo);
  b.Operation("PlayExplosionSoundEffect", &LevelManagerScript::PlayExplosionSoundEffect);
  b.Operation("PlyOnClickSound", &LevelManagerScript::PlyOnClickSound);
  b.Operation("StopAllAudioSource", &LevelManagerScript::StopAllAudioSource);
  b.Operation("StartEnemyAnim", &LevelManagerScript::StartEnemyAnim);
  b.Operation(LevelManagerScript::kEnablingEnemyAnimation,
              &LevelManagerScript::EnablingEnemyAnimation);
  b.Operation("StopEnemyAnimationScript", &LevelManagerScript::StopEnemyAnimationScript);
  b.Operation("FireTapAnim", &LevelManagerScript::FireTapAnim);
  b.Operation("openStore", &LevelManagerScript::openStore);
  b.Operation("addcash", &LevelManagerScript::addcash);
}

namespace {

sl::KeyValueStore& Profile() {
  return sl::StoreRegistry::Current();
}

// Switches the Image component alone and leaves the carrier object active; a missing carrier or
// Image is passed over.
void SetImageEnabled(sl::Entity* carrier, bool on) {
  if (!carrier) return;
  if (auto* image = carrier->GetComponent<sl::Image>()) image->SetEnabled(on);
}

}  // namespace

// The reference is set here because Start already goes through it.
void LevelManagerScript::Awake() {
  instance = sl::Ref<LevelManagerScript>(this);
}

void LevelManagerScript::OnEnable() {
  // The check mark is switched on before the toggle and off after it, so the
  // toggle never shows a check mark that is about to go.
  if (Profile().ReadInt(keys::kIsSound) == 1) {
    SetImageEnabled(toggleCheckMark.get(), true);
    if (pauseSoundToggle) pauseSoundToggle->SetIsOn(true);
  } else {
    if (pauseSoundToggle) pauseSoundToggle->SetIsOn(false);
    SetImageEnabled(toggleCheckMark.get(), false);
  }
}

// Applies the stored fire mode and then the matching button face. A stored value other than 0 or 1
// leaves both as the scene has them.
void LevelManagerScript::Start() {
  switch (Profile().ReadInt(keys::kIsAutoFire)) {
    case 1:
      BtnModeChanger();
      ShowModeFace(1);
      break;
    case 0:
      if (instance) instance->BtnModeChanger();
      ShowModeFace(0);
      break;
    default:
      break;
  }
  // A level never starts frozen (the failed screen or a pause may have left time stopped).
  sl::Time& time = sl::Engine::Get().time();
  // Only a slowed or stopped clock is raised: 0 and 0.5 become 1, while 2 stays 2.
  if (time.timeScale < 1) time.timeScale = 1;
}

// With too few sprites the old face stays: index 1 needs at least two entries in OnOffSprites.
void LevelManagerScript::ShowModeFace(std::size_t index) {
  if (btnAutoFireImage && index < OnOffSprites.size())
    btnAutoFireImage->sprite = OnOffSprites[index];
}

// Changes the running level only. The store is left to BtnOnAutoFireClick, so callers can override
// the player's choice without losing it.
void LevelManagerScript::ApplyAutoFire() {
  modeType = 1;
  if (btnFire) btnFire->SetActive(false);
  isAutoFiring = true;
}

void LevelManagerScript::ApplyTapFire() {
  modeType = 0;
  if (btnFire) btnFire->SetActive(true);
  isAutoFiring = false;
}

void LevelManagerScript::StopFiring() {
  // A mode change never leaves the weapon firing.
  if (GamePlayerInput::instance) GamePlayerInput::instance->ISFireStop();
}

// Reads the mode from the store rather than from modeType, so a caller that changes the mode must
// write the store first. Both known modes break out of the switch to reach StopFiring; an unknown
// one returns early and leaves current firing alone.
void LevelManagerScript::BtnModeChanger() {
  switch (Profile().ReadInt(keys::kIsAutoFire)) {
    case 1:
      sl::Engine::Get().log().Write("AUTOFIRE MODE");
      ApplyAutoFire();
      break;
    case 0:
      sl::Engine::Get().log().Write("TAP FIRE MODE");
      ApplyTapFire();
      break;
    default:
      return;  // an unknown stored mode leaves the scene's set-up
  }
  StopFiring();
}

// Overrides the mode without storing it, so the next BtnModeChanger brings the stored mode back.
void LevelManagerScript::SwitchToTapFire() {
  ApplyTapFire();
  StopFiring();
}

void LevelManagerScript::SwitchToAutoFire() {
  ApplyAutoFire();
  StopFiring();
}

// Flips the stored mode, with any value but 0 counting as automatic: 1 becomes 0, 0 becomes 1, and
// 7 becomes 0.
void LevelManagerScript::BtnOnAutoFireClick() {
  sl::KeyValueStore& store = Profile();
  if (store.ReadInt(keys::kIsAutoFire) != 0) {
    store.WriteInt(keys::kIsAutoFire, 0);
    ShowModeFace(0);
  } else {
    store.WriteInt(keys::kIsAutoFire, 1);
    ShowModeFace(1);
  }
  // Has to follow the write, since it reads the new mode back from the store.
  BtnModeChanger();
}

void LevelManagerScript::ISZoom() {
  isZoom = !isZoom;
  if (GamePlayerInput::instance) GamePlayerInput::instance->IsZomm(isZoom);
}

// Sets zoom to false outright instead of flipping it, so a second call cannot zoom in again.
void LevelManagerScript::OutFocus() {
  sl::Engine::Get().log().Write("Focus is Not");
  isZoom = false;
  if (GamePlayerInput::instance) GamePlayerInput::instance->IsZomm(false);
}

void LevelManagerScript::IsCrouchPlayer() {
  isCrouch = !isCrouch;
  sl::Engine::Get().log().Write("CLICK");
  if (GamePlayerInput::instance) GamePlayerInput::instance->IsCrouchPlayer(isCrouch);
}

// Not a toggle like zoom and crouch: each call requests a reload by setting the flag to true.
void LevelManagerScript::IsWeaponReload() {
  isWeaponReload = true;
  if (GamePlayerInput::instance) GamePlayerInput::instance->IsWeaponReload(true);
}

void LevelManagerScript::OnSensivityClick(int temp) {
  for (std::size_t i = 0; i < btnSensivity.size(); ++i) {
    // Exactly the clicked button gets the selected colour. With three buttons and temp 2, buttons
    // 0 and 1 take color[0] and button 2 takes color[1].
    const std::size_t pick = static_cast<int>(i) == temp ? 1 : 0;
    if (btnSensivity[i] && pick < color.size()) btnSensivity[i]->color = color[pick];
  }
  Profile().WriteInt(keys::kSensivity, temp);
  if (GameTouchLook::Instance) GameTouchLook::Instance->ApplyLevel(temp);
}

void LevelManagerScript::OnSoundToggle(sl::Ref<sl::Toggle> t) {
  // OnEnable may have left this image disabled, so it is enabled again whichever way the toggle
  // went.
  SetImageEnabled(toggleCheckMark.get(), true);
  const bool on = t && t->isOn();
  Profile().WriteInt(keys::kIsSound, on ? 1 : 0);
  // The argument is the reverse of the toggle: sound on passes false, sound off passes true.
  if (GamePlaySoundHandler::Instance) GamePlaySoundHandler::Instance->SetAllAudioSource(!on);
}

// Switches between running and stopped: 1 becomes 0, and any other scale, such as 0 or 0.5,
// becomes 1.
void LevelManagerScript::RevertTime() {
  sl::Time& time = sl::Engine::Get().time();
  time.timeScale = time.timeScale != 1 ? 1 : 0;
}

void LevelManagerScript::SetGUIStatus(bool isActive) {
  if (painHud) painHud->SetDrawing(isActive);
}

// An empty name stands for the active scene, which is how BtnNextLevel reloads it.
void LevelManagerScript::LoadSceneWithName(std::string sceneName) {
  if (sceneName.empty()) sceneName = sl::Engine::Get().activeScene().name();
  StartSequence(LoadingSequence(std::move(sceneName)));
}

// The name is taken by value because the coroutine outlives the call that started it. The loading
// screen goes up before the load is requested, so it covers the whole wait.
sl::Sequence LevelManagerScript::LoadingSequence(std::string sceneName) {
  if (loadingScreen) loadingScreen->SetActive(true);
  asyncLoadLevel = sl::Engine::Get().LoadSceneAsync(sceneName);
  // The finished load replaces this scene and ends the sequence with it.
  while (asyncLoadLevel && !asyncLoadLevel->isDone) co_await sl::NextFrame();
}

// Raises the chosen level and reloads the same scene, where LevelPlacementManager places the level
// by that number. Without a holder the scene is just reloaded.
void LevelManagerScript::BtnNextLevel() {
  sl::Entity* holder = sl::Engine::Get().FindWithTag("MainDataHolder");
  // Held at the int limit: a scripted or stored level number may be anything.
  if (auto* stats = holder ? holder->GetComponent<UserStatsHolder>() : nullptr)
    if (stats->selectedLevelID < std::numeric_limits<int>::max()) stats->selectedLevelID += 1;
  LoadSceneWithName("");
}

void LevelManagerScript::TriggerFireSound() {
  // An empty list has to be turned away before the draw, as it offers no index to pick.
  if (fireEffects.empty() || !source) return;
  const int pick = sl::Engine::Get().random().Range(0, static_cast<int>(fireEffects.size()));
  source->PlayOneShot(fireEffects[static_cast<std::size_t>(pick)], kFireSoundVolume);
}

void LevelManagerScript::Headshot() {
  if (!source || !headshot) return;
  // While the logo is up, further headshots are ignored: one that comes 0.5 s after the first gets
  // no sound and does not extend the 0.8 s.
  if (source->clip == headshotSoundEffect || headshot->activeSelf()) return;
  headshot->SetActive(true);
  ScheduleCall(kDisableHeadshotLogo, kHeadshotLogoSeconds);
  source->PlayOneShot(headshotSoundEffect, kHeadshotVolume);
}

void LevelManagerScript::DisableHeadshotLogo() {
  if (headshot) headshot->SetActive(false);
}

void LevelManagerScript::PlayExplosionSoundEffect() {
  if (source) source->PlayOneShot(explosionClip, 1);
}

void LevelManagerScript::PlyOnClickSound() {
  if (source) source->PlayOneShot(btnClick, 1);
}

// Stops every source the engine finds, not just the one held in source.
void LevelManagerScript::StopAllAudioSource() {
  for (sl::AudioSource* s : sl::Engine::Get().FindObjectsOfType<sl::AudioSource>()) s->Stop();
}

void LevelManagerScript::StartEnemyAnim() {
  ScheduleCall(kEnablingEnemyAnimation, kEnemyAnimationDelay);
}

// Exists because ScheduleCall is given just a name and a delay, so the true has to be supplied
// here.
void LevelManagerScript::EnablingEnemyAnimation() {
  StopEnemyAnimationScript(true);
}

// Despite the name, true switches the animation components on and false switches them off.
void LevelManagerScript::StopEnemyAnimationScript(bool toSet) {
  // Switched off, an agent's animation component leaves its animator as it
  // was; the agents go on acting.
  for (sl::AgentAnimation* a : sl::Engine::Get().FindObjectsOfType<sl::AgentAnimation>())
    a->SetEnabled(toSet);
}

void LevelManagerScript::openStore() {
  // A menu whose scene was unloaded reads null here and is skipped.
  if (MainMenuManager* menu = MainMenuManager::Instance.get()) menu->openStorePanel();
  // Runs whether or not a menu was found, so the level's own panel opens either way.
  if (addMoney) addMoney->SetActive(true);
}

void LevelManagerScript::addcash() {
  sl::Engine::Get().log().Write("加金钱");
  AdEmpty* bridge = AdEmpty::Instance.get();
  // With no advert bridge nothing is paid and the panel stays open.
  if (!bridge) return;
  // The callback captures a reference instead of a bare this, so it can test whether the level
  // still lives. The payment comes first and needs no level.
  bridge->ShowRewardPanel("", [asker = sl::Ref<LevelManagerScript>(this)] {
    MainMenuManager::PayAdvertReward();
    if (LevelManagerScript* level = asker.get())
      if (level->addMoney) level->addMoney->SetActive(false);
  });
}

}  // namespace game
