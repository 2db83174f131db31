/*
 * Steers the boss frame by frame and resolves its shots and death. Update picks between following,
 * halting to fire and standing idle, and expresses the choice through animator triggers and the
 * navigation destination. It deals no damage itself: ShootEvent, registered as an operation, does
 * that with a draw of its own. The enabled state of the navigation agent serves as the alive flag,
 * which Die clears and Update tests first.
 */
#include "enemies/boss_ai_script.h"

#include <glm/geometric.hpp>

#include "platform/core/engine.h"
#include "platform/fps/messages.h"
#include "platform/fps/shot_effects.h"
#include "platform/fps/surface_type.h"

namespace game {

SL_DEFINE_COMPONENT(BossAIScript, sl::DamageHandler) {
  // Taken from its own object when it wakes, and used unchecked every frame.
  b.RequiresComponent<sl::Animator>().RequiresComponent<sl::NavigationAgent>();
  b.Field("_animator", &BossAIScript::_animator);
  b.Field("_navMeshAgent", &BossAIScript::_navMeshAgent);
  b.Field("Player", &BossAIScript::Player).Required();
  b.Field("AttackDistance", &BossAIScript::AttackDistance);
  b.Field("FollowDistance", &BossAIScript::FollowDistance);
  b.Field("AttackProbability", &BossAIScript::AttackProbability);
  b.Field("HitAccuracy", &BossAIScript::HitAccuracy);
  b.Field("DamagePoints", &BossAIScript::DamagePoints);
  b.Field("GunSound", &BossAIScript::GunSound);
  b.Field("dist", &BossAIScript::dist);
  b.Operation("TriggerWalk", &BossAIScript::TriggerWalk);
  b.Operation("TriggerIdle", &BossAIScript::TriggerIdle);
  b.Operation("ShootEvent", &BossAIScript::ShootEvent);
  b.Operation(sl::messages::kDie, &BossAIScript::Die);
}

void BossAIScript::Awake() {
  sl::DamageHandler::Awake();
  _navMeshAgent = entity().GetComponent<sl::NavigationAgent>();
  _animator = entity().GetComponent<sl::Animator>();
}

void BossAIScript::Update() {
  if (!_navMeshAgent->enabled()) return;
  const glm::vec3 player = Player->transform().position();
  const glm::vec3 here = transform().position();
  const float d = glm::distance(player, here);
  dist = d;
  bool shoot = false;
  if (d <= FollowDistance) {
    TriggerWalk();
    const float r = sl::Engine::Get().random().Range(0.0f, 1.0f);
    // With the defaults a draw of 0.7 exceeds 1 - 0.5 and halts the boss to fire at 8 m, but not
    // at exactly 10 m. A probability of 0 would need a draw above 1, so it never fires.
    shoot = r > 1 - AttackProbability && dist < AttackDistance;
    if (shoot) TriggerIdle();
    if (_navMeshAgent->enabled()) _navMeshAgent->SetDestination(player);
  } else {
    TriggerIdle();
  }
  // Comes after the follow branch so that standing still replaces the destination set there.
  if (_navMeshAgent->enabled() && (d > FollowDistance || shoot)) {
    _navMeshAgent->SetDestination(here);  // halt where it stands
    _navMeshAgent->isStopped = false;
  }
}

// Tests the state first, so calling it every frame sets no further trigger once the state is
// reached.
void BossAIScript::TriggerWalk() {
  if (!_animator->IsInState("Walk")) _animator->SetTrigger("Walk");
}

void BossAIScript::TriggerIdle() {
  if (!_animator->IsInState("Idle")) _animator->SetTrigger("Idle");
}

void BossAIScript::ShootEvent() {
  if (audioSource) audioSource->PlayOneShot(GunSound, 1);
  // One draw serves both the damage and the drawn shot, so the two agree on a hit.
  const float r = sl::Engine::Get().random().Range(0.0f, 1.0f);
  // Not ray-traced: only the draw decides. No receiver is required.
  if (r > 1 - HitAccuracy) Player->SendMessage(sl::messages::kDamage.name, sl::Value(DamagePoints));
  // Its looks: a flash at its cannon's fire point.
  const sl::Entity* muzzle = entity().FindChild("Muzzle");
  sl::shot_effects::DrawnShot(muzzle ? *muzzle : entity(), "",
                              Player->transform().position() + glm::vec3(0, 1.4f, 0),
                              r > 1 - HitAccuracy);
}

void BossAIScript::Die() {
  if (!isActiveAndEnabled()) return;
  if (audioSource) {
    // Slow motion lowers the death sound too: a time scale of 0.5 gives half the pitch.
    audioSource->pitch = static_cast<float>(sl::Engine::Get().time().timeScale);
    audioSource->PlayOneShot(deathSound, 1);
  }
  _navMeshAgent->SetEnabled(false);
  // Later hits on the body no longer make the boss's impact effects.
  if (auto* surface = entity().GetComponent<sl::SurfaceType>()) sl::Engine::Get().Destroy(*surface);
}

}  // namespace game
