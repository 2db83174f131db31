/*
 * Runs the detonation from button press to cleanup. The zone callbacks show and hide the button,
 * and OnBombTrigger does the blast in one pass: effects, shake, hidden objects, bomb count. The
 * shake flag lives on the player manager and the count on the level placement, so both outlast
 * this entity, which destroys itself when the shake ends.
 */
#include "objectives/bomb_trigger_script.h"

#include "audio/game_play_sound_handler.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"

namespace game {

SL_DEFINE_COMPONENT(BombTriggerScript, sl::Behaviour) {
  b.Field("bombTriggerUI", &BombTriggerScript::bombTriggerUI);
  b.Field("bombExplosionParticle", &BombTriggerScript::bombExplosionParticle);
  b.Field("bombExplosionParticle2", &BombTriggerScript::bombExplosionParticle2);
  b.Field("playerManager", &BombTriggerScript::playerManager);
  b.Field("missionCompleteScreen", &BombTriggerScript::missionCompleteScreen);
  b.Field("levelPlacementManager", &BombTriggerScript::levelPlacementManager);
  b.Field("objToOnBlast", &BombTriggerScript::objToOnBlast);
  b.Operation("OnBombTrigger", &BombTriggerScript::OnBombTrigger);
  b.Operation("EarthQuakeStart", &BombTriggerScript::EarthQuakeStart);
  b.Operation(BombTriggerScript::kEarthQuakeStop, &BombTriggerScript::EarthQuakeStop);
  b.Operation(BombTriggerScript::kShowMissionCompleteScreen,
              &BombTriggerScript::ShowMissionCompleteScreen);
}

namespace {

// A screen already up is left alone, so a repeated request changes nothing.
void ShowIfHidden(sl::Entity* screen) {
  if (screen && !screen->activeSelf()) screen->SetActive(true);
}

}  // namespace

void BombTriggerScript::Awake() {
  sl::Entity* placement = sl::Engine::Get().FindWithTag("LevelPlacementManager");
  levelPlacementManager = placement ? placement->GetComponent<LevelPlacementManager>() : nullptr;
}

void BombTriggerScript::OnTriggerEnter(sl::Collider& other) {
  if (other.entity().CompareTag("Player") && bombTriggerUI) bombTriggerUI->SetActive(true);
}

void BombTriggerScript::OnTriggerExit(sl::Collider& other) {
  if (other.entity().CompareTag("Player") && bombTriggerUI) bombTriggerUI->SetActive(false);
}

// With a blast at 20 s and no enemy left, the shake stops at 20.3 s and the screen appears at 27
// s. With enemies left, no screen is scheduled here.
void BombTriggerScript::OnBombTrigger(sl::Ref<sl::Entity> btn) {
  if (GamePlaySoundHandler* sound = GamePlaySoundHandler::OfTaggedObject())
    sound->PlayExplosionEffect();
  if (bombExplosionParticle) bombExplosionParticle->SetActive(true);
  if (bombExplosionParticle2) bombExplosionParticle2->SetActive(true);
  EarthQuakeStart();
  ScheduleCall(kEarthQuakeStop, kShakeTime);
  if (btn) btn->SetActive(false);
  // This place removes itself when the shake ends, and the engine drops the
  // delayed calls of a removed object: the screen's wait belongs to the level
  // placement, which lasts as long as the level.
  if (levelPlacementManager && levelPlacementManager->remainingEnemy <= 0)
    levelPlacementManager->StartSequence(ShowScreenLater(missionCompleteScreen, kCompleteDelay));
  for (const sl::Ref<sl::Entity>& blasted : objToOnBlast)
    if (blasted) blasted->SetActive(false);
  // One blast sets off every bomb of the level.
  if (levelPlacementManager) levelPlacementManager->remainingBomb = 0;
}

void BombTriggerScript::EarthQuakeStart() {
  if (playerManager) playerManager->temp = true;
}

// The flag must be cleared before this entity goes, since the player manager would otherwise keep
// shaking every frame.
void BombTriggerScript::EarthQuakeStop() {
  if (playerManager) playerManager->temp = false;
  sl::Engine::Get().Destroy(entity());
}

void BombTriggerScript::ShowMissionCompleteScreen() {
  ShowIfHidden(missionCompleteScreen.get());
}

// Static, with its arguments taken by value: it resumes after the detonation place is gone and
// must not touch any of its members.
sl::Sequence BombTriggerScript::ShowScreenLater(sl::Ref<sl::Entity> screen, double seconds) {
  co_await sl::WaitSeconds{seconds};
  ShowIfHidden(screen.get());
}

}  // namespace game
