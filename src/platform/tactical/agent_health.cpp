/*
 * Runs an agent's death in a fixed order: Die latches and empties the health, then OnDeath drops
 * the body, plays the sound, kills the AI and switches this component off. KillBody has its own
 * latch, so calling it earlier does not repeat the fall.
 */
#include "platform/tactical/agent_health.h"

#include <algorithm>

#include "platform/core/entity.h"
#include "platform/tactical/agent_ai.h"
#include "platform/tactical/agent_aim.h"
#include "platform/tactical/agent_animation.h"
#include "platform/tactical/agent_gun.h"

namespace sl {

SL_DEFINE_COMPONENT(AgentHealth, DamageHandler) {
  b.Field("body", &AgentHealth::body);
  b.Field("ragdoll", &AgentHealth::ragdoll);
}

void AgentHealth::Awake() {
  DamageHandler::Awake();
  ai_ = entity().GetComponent<AgentAI>();
  aim_ = entity().GetComponentInChildren<AgentAim>(true);
  animation_ = entity().GetComponentInChildren<AgentAnimation>(true);
  gun_ = entity().GetComponentInChildren<AgentGun>(true);
}

void AgentHealth::SetHealth(float value) {
  health = value;
  // Rises but never falls: with a maximum of 100, setting 150 raises it to 150, setting 50 leaves
  // it.
  maxHealth = std::max(maxHealth, value);
}

Animator* AgentHealth::animator() const {
  if (animation_ && animation_->animator) return animation_->animator.get();
  return entity().GetComponentInChildren<Animator>(true);
}

void AgentHealth::Die() {
  if (death_started_ || !isActiveAndEnabled()) return;
  // Set before OnDeath so that a nested Die returns at once.
  death_started_ = true;
  if (health > 0) health = 0;  // a "Die" from outside empties the bar too
  OnDeath();
}

void AgentHealth::OnDeath() {
  // Must precede the AI's Kill, which may detach the body from the agent's tree, where animator()
  // may have to search for it.
  KillBody();
  if (audioSource && deathSound) audioSource->PlayOneShot(deathSound, 1);
  if (ai_) ai_->Kill();
  SetEnabled(false);
}

void AgentHealth::KillBody() {
  if (body_killed_) return;
  body_killed_ = true;
  Animator* anim = animator();
  if (aim_) aim_->SetEnabled(false);
  if (animation_) animation_->SetEnabled(false);
  if (gun_) gun_->SetEnabled(false);
  bool falls = false;
  for (const Ref<RigidBody>& bone : ragdoll)
    if (bone) {
      bone->SetKinematic(false);
      falls = true;
    }
  // A ragdoll is posed by physics from here; without one the fall is animated.
  if (falls) {
    if (anim) anim->SetEnabled(false);
  } else if (anim) {
    anim->SetTrigger(std::string(AgentAnimation::kDie));
  }
}

}  // namespace sl
