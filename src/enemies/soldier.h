#pragma once
// The simple enemy: chases the player on the navigation mesh, halts to fire
// when close and in sight, hurts with a per-shot chance, and dies into its
// death animation. Its health and damage entry come from the framework's
// damage handler; its death replaces the framework's.

#include "platform/animation/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/class_builder.h"
#include "platform/fps/damage_handler.h"
#include "platform/navigation/navigation_agent.h"

namespace game {

class Soldier : public sl::DamageHandler {
  SL_COMPONENT(Soldier, sl::DamageHandler)
  sl::Ref<sl::Animator> _animator;
  sl::Ref<sl::NavigationAgent> _navMeshAgent;  // enabled while alive
  sl::Ref<sl::Entity> Player;
  float AttackDistance = 10;       // metres
  float FollowDistance = 20;       // metres
  float AttackProbability = 0.5f;  // per frame, 0..1
  float HitAccuracy = 0.5f;        // per shot, 0..1
  float DamagePoints = 2;
  sl::AudioClip* GunSound = nullptr;
  sl::Ref<sl::Entity> head;  // eye point of the sight test

  void Awake() override;
  void Update() override;
  // Faces the player, alive or dead.
  void LateUpdate() override;
  void ShootEvent();
  void Die() override;

  // A line cast from `from` to the target hits something whose root object is
  // tagged "Player".
  static bool InLineOfSight(glm::vec3 from, const sl::Transform& target);
  // The cast to the target point plus `offset` hits nothing, or hits the target's own tree.
  static bool InLineOfSight(glm::vec3 from, const sl::Transform& target, glm::vec3 offset);
};

}  // namespace game
