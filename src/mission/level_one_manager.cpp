/*
 * Hides the play objects when the level starts and then waits for calls that drive the intro: an
 * idle trigger for the character, the path object's activation and two one-shot sounds. Each hook
 * acts on its own, with no order kept between them.
 */
#include "mission/level_one_manager.h"

#include "platform/animation/animator.h"
#include "platform/core/entity.h"

namespace game {

SL_DEFINE_COMPONENT(LevelOneManager, sl::Behaviour) {
  b.Field("jack", &LevelOneManager::jack);
  b.Field("PathAnimator", &LevelOneManager::PathAnimator);
  b.Field("UI", &LevelOneManager::UI);
  b.Field("player", &LevelOneManager::player);
  b.Field("targets", &LevelOneManager::targets);
  b.Field("grenade", &LevelOneManager::grenade);
  b.Field("source", &LevelOneManager::source);
  b.Field("breathigSound", &LevelOneManager::breathigSound);
  b.Field("jumpSoundEffect", &LevelOneManager::jumpSoundEffect);
  b.Operation("TriggerIdleAnimation", &LevelOneManager::TriggerIdleAnimation);
  b.Operation("SwitchToFirstPerson", &LevelOneManager::SwitchToFirstPerson);
  b.Operation("PlayBreathingSoundEffect", &LevelOneManager::PlayBreathingSoundEffect);
  b.Operation("JumpOnFloorSoundEffect", &LevelOneManager::JumpOnFloorSoundEffect);
}

void LevelOneManager::Start() {
  // The loop goes over the members' addresses and skips unset ones. PathAnimator is not among
  // them, so its first state comes from the scene.
  for (sl::Ref<sl::Entity>* hidden : {&grenade, &UI, &player, &targets})
    if (*hidden) (*hidden)->SetActive(false);
}

void LevelOneManager::TriggerIdleAnimation() {
  // A character without an Animator is passed over, but jack itself must be set.
  if (auto* animator = jack->GetComponent<sl::Animator>()) animator->SetTrigger("Idle1");
}

void LevelOneManager::SwitchToFirstPerson() {
  PathAnimator->SetActive(true);
}

void LevelOneManager::PlayBreathingSoundEffect() {
  source->PlayOneShot(breathigSound, 1);
}

void LevelOneManager::JumpOnFloorSoundEffect() {
  source->PlayOneShot(jumpSoundEffect, 1);
}

}  // namespace game
