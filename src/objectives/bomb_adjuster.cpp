#include "objectives/bomb_adjuster.h"

#include "audio/game_play_sound_handler.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"

namespace game {

SL_DEFINE_COMPONENT(BombAdjuster, sl::Behaviour) {
  b.Field("level_UI", &BombAdjuster::level_UI);
  b.Field("isButtonPress", &BombAdjuster::isButtonPress);
  b.Field("isTap", &BombAdjuster::isTap);
  b.Field("bombPlacingBar", &BombAdjuster::bombPlacingBar);
  b.Field("bomb", &BombAdjuster::bomb);
  b.Field("bombTriggerObject", &BombAdjuster::bombTriggerObject);
  b.Field("enemiesOnBombPlant", &BombAdjuster::enemiesOnBombPlant);
  b.Field("isMultiBomb", &BombAdjuster::isMultiBomb);
  b.Field("levelHandler", &BombAdjuster::levelHandler);
  b.Field("bombIconHolder", &BombAdjuster::bombIconHolder);
  b.Operation("OnButtonDown", &BombAdjuster::OnButtonDown);
  b.Operation("OnButtonUp", &BombAdjuster::OnButtonUp);
  b.Operation("ManagingProgressBar", &BombAdjuster::ManagingProgressBar);
}

void BombAdjuster::Awake() {
  sl::Entity* holder = sl::Engine::Get().FindWithTag("BombHolder");
  bombIconHolder = holder ? holder->GetComponent<BombIconHolderScript>() : nullptr;
}

void BombAdjuster::OnDisable() {
  // A place is switched off only once its bomb is planted; it does not come back.
  sl::Engine::Get().Destroy(entity());
}

void BombAdjuster::OnTriggerEnter(sl::Collider& other) {
  if (!other.entity().CompareTag("Player")) return;
  if (level_UI) level_UI->SetActive(true);
}

void BombAdjuster::OnTriggerExit(sl::Collider& other) {
  if (!other.entity().CompareTag("Player")) return;
  if (level_UI) level_UI->SetActive(false);
  // The hidden button forgets its press without a release, so walking out
  // while holding ends the hold here, as a release would: the bar empties
  // and no bomb is planted from outside the zone.
  if (isButtonPress) OnButtonUp();
}

void BombAdjuster::OnButtonDown() {
  isButtonPress = true;
  isTap = true;
  if (GamePlaySoundHandler* sound = GamePlaySoundHandler::OfTaggedObject())
    sound->PlayPlantingSound();
}

void BombAdjuster::OnButtonUp() {
  isButtonPress = false;
  if (GamePlaySoundHandler* sound = GamePlaySoundHandler::OfTaggedObject())
    sound->StopPlantingSound();
}

void BombAdjuster::Update() {
  if (!isTap) return;
  if (isButtonPress) {
    // One more sequence for every held frame: the longer the hold, the faster
    // the bar fills.
    StartSequence(ManagingProgressBar());
    return;
  }
  // The first frame after a release empties the bar; sequences still running
  // end at their next step, when they see the button up.
  isTap = false;
  ShowBackground(false);
  if (bombPlacingBar) bombPlacingBar->SetFillAmount(0);
}

sl::Sequence BombAdjuster::ManagingProgressBar() {
  for (;;) {
    co_await sl::WaitSeconds{kFillTick};
    if (!isButtonPress || !bombPlacingBar) co_return;
    ShowBackground(true);
    bombPlacingBar->SetFillAmount(bombPlacingBar->fillAmount() + kFillStep);
    if (bombPlacingBar->fillAmount() == 1) {
      Plant();
      co_return;
    }
  }
}

void BombAdjuster::ShowBackground(bool shown) {
  if (!bombPlacingBar) return;
  if (sl::Entity* frame = bombPlacingBar->entity().parent())
    if (auto* background = frame->GetComponent<sl::Image>()) background->SetEnabled(shown);
}

void BombAdjuster::Plant() {
  if (bomb) bomb->SetActive(true);
  if (GamePlaySoundHandler* sound = GamePlaySoundHandler::OfTaggedObject())
    sound->StopPlantingSound();
  if (enemiesOnBombPlant) enemiesOnBombPlant->SetActive(true);
  if (isMultiBomb) {
    // The detonation place shows once both of the level's bombs are in.
    ++levelHandler->bombCounter;
    if (levelHandler->bombCounter == 2 && bombTriggerObject) bombTriggerObject->SetActive(true);
    HideIcon(levelHandler->bombCounter == 1 ? 0 : 1);
  } else {
    if (bombTriggerObject) bombTriggerObject->SetActive(true);
    HideIcon(1);
  }
  // Ends every other filling sequence; this one finishes its step.
  entity().SetActive(false);
  if (level_UI) level_UI->SetActive(false);
}

void BombAdjuster::HideIcon(std::size_t index) {
  if (!bombIconHolder || index >= bombIconHolder->bombIcons.size()) return;
  if (sl::Entity* icon = bombIconHolder->bombIcons[index].get()) icon->SetActive(false);
}

}  // namespace game
