#include "objectives/door_opening_script.h"

#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"

namespace game {

SL_DEFINE_COMPONENT(DoorOpeningScript, sl::Behaviour) {
  b.Field("progressBar", &DoorOpeningScript::progressBar);
  b.Field("Level6_UI", &DoorOpeningScript::Level6_UI);
  b.Field("progressionDone", &DoorOpeningScript::progressionDone);
  b.Field("isPlayerExit", &DoorOpeningScript::isPlayerExit);
  b.Field("door", &DoorOpeningScript::door);
  b.Field("levelManager", &DoorOpeningScript::levelManager);
  b.Field("allEnemyDie", &DoorOpeningScript::allEnemyDie);
  b.Field("levelCompleteScreen", &DoorOpeningScript::levelCompleteScreen);
  b.Operation("ManagingProgressBar", &DoorOpeningScript::ManagingProgressBar);
  b.Operation("ShowMissionCompleteScreen", &DoorOpeningScript::ShowMissionCompleteScreen);
}

void DoorOpeningScript::Awake() {
  sl::Entity* placement = sl::Engine::Get().FindWithTag("LevelPlacementManager");
  levelManager = placement ? placement->GetComponent<LevelPlacementManager>() : nullptr;
}

void DoorOpeningScript::Update() {
  // Only an exact zero opens the way: a count gone below zero keeps the door shut.
  if (allEnemyDie || !levelManager || levelManager->remainingEnemy != 0) return;
  SetZoneOn(true);
  allEnemyDie = true;
}

void DoorOpeningScript::SetZoneOn(bool on) {
  if (auto* zone = entity().GetComponent<sl::BoxCollider>()) zone->SetEnabled(on);
}

// The zone takes any collider: the player, or a thrown object, drains it alike.
void DoorOpeningScript::OnTriggerEnter(sl::Collider& /*other*/) {
  if (Level6_UI && !Level6_UI->activeSelf()) Level6_UI->SetActive(true);
  isPlayerExit = false;
}

void DoorOpeningScript::OnTriggerStay(sl::Collider& /*other*/) {
  // One more sequence per physics step per collider inside: the bar drains
  // faster the longer one stays.
  StartSequence(ManagingProgressBar());
}

void DoorOpeningScript::OnTriggerExit(sl::Collider& /*other*/) {
  if (progressionDone) return;
  if (progressBar) progressBar->SetFillAmount(1);
  isPlayerExit = true;
  if (Level6_UI && Level6_UI->activeSelf()) Level6_UI->SetActive(false);
}

sl::Sequence DoorOpeningScript::ManagingProgressBar() {
  for (;;) {
    co_await sl::WaitSeconds{kDrainTick};
    // Looked at before draining: a bar refilled by stepping out stays full,
    // and an open door is not opened twice.
    if (isPlayerExit || progressionDone || !progressBar) co_return;
    progressBar->SetFillAmount(progressBar->fillAmount() - kDrainStep);
    if (progressBar->fillAmount() <= 0) {
      OpenDoor();
      co_return;
    }
  }
}

void DoorOpeningScript::OpenDoor() {
  progressionDone = true;
  SetZoneOn(false);
  if (door)
    if (auto* animator = door->GetComponent<sl::Animator>()) animator->SetTrigger("isOpen");
  StartSequence(ShowMissionCompleteScreen());
}

sl::Sequence DoorOpeningScript::ShowMissionCompleteScreen() {
  co_await sl::WaitSeconds{kCompleteDelay};
  if (levelCompleteScreen) levelCompleteScreen->SetActive(true);
}

}  // namespace game
