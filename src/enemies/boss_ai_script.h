#pragma once
// The boss: walks at the player on the navigation mesh, halts at random to
// fire while the player is within attack distance, and hurts with a per-shot
// chance. Unlike the soldier it has no sight test, never turns itself to the
// player, follows at exactly FollowDistance too, chooses its animation by
// triggers from the state it is in, and dies without touching the animator.
// Its health and damage entry come from the framework's damage handler.

#include "platform/animation/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/class_builder.h"
#include "platform/fps/damage_handler.h"
#include "platform/navigation/navigation_agent.h"

namespace game {

class BossAIScript : public sl::DamageHandler {
  SL_COMPONENT(BossAIScript, sl::DamageHandler)
  sl::Ref<sl::Animator> _animator;
  sl::Ref<sl::NavigationAgent> _navMeshAgent;  // enabled while alive
  sl::Ref<sl::Entity> Player;
  float AttackDistance = 10;       // m [Limits: >= 0]
  float FollowDistance = 20;       // m [Limits: >= 0]
  float AttackProbability = 0.5f;  // per frame [Limits: 0 to 1]
  float HitAccuracy = 0.5f;        // per shot [Limits: 0 to 1]
  float DamagePoints = 2;          // [Limits: >= 0]
  sl::AudioClip* GunSound = nullptr;
  float dist = 0;  // to the player, this frame

  void Awake() override;
  void Update() override;
  void TriggerWalk();
  void TriggerIdle();
  void ShootEvent();
  void Die() override;
};

}  // namespace game
