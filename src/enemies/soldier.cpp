#include "enemies/soldier.h"

#include <glm/geometric.hpp>

#include "platform/core/engine.h"
#include "platform/fps/messages.h"
#include "platform/fps/shot_effects.h"
#include "platform/fps/surface_type.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace game {
namespace {

sl::Entity& RootOf(sl::Entity& e) {
  sl::Entity* at = &e;
  while (at->parent()) at = at->parent();
  return *at;
}

}  // namespace

SL_DEFINE_COMPONENT(Soldier, sl::DamageHandler) {
  // Taken from its own object when it wakes, and used unchecked every frame.
  b.RequiresComponent<sl::Animator>().RequiresComponent<sl::NavigationAgent>();
  b.Field("_animator", &Soldier::_animator);
  b.Field("_navMeshAgent", &Soldier::_navMeshAgent);
  b.Field("Player", &Soldier::Player).Required();
  b.Field("AttackDistance", &Soldier::AttackDistance);
  b.Field("FollowDistance", &Soldier::FollowDistance);
  b.Field("AttackProbability", &Soldier::AttackProbability);
  b.Field("HitAccuracy", &Soldier::HitAccuracy);
  b.Field("DamagePoints", &Soldier::DamagePoints);
  b.Field("GunSound", &Soldier::GunSound);
  b.Field("head", &Soldier::head).Required();
  b.Operation("ShootEvent", &Soldier::ShootEvent);
  b.Operation(sl::messages::kDie, &Soldier::Die);
}

void Soldier::Awake() {
  sl::DamageHandler::Awake();
  _navMeshAgent = entity().GetComponent<sl::NavigationAgent>();
  _animator = entity().GetComponent<sl::Animator>();
}

bool Soldier::InLineOfSight(glm::vec3 from, const sl::Transform& target) {
  auto hit = sl::Physics::Linecast(from, target.position());
  return hit && RootOf(hit->collider->entity()).CompareTag("Player");
}

bool Soldier::InLineOfSight(glm::vec3 from, const sl::Transform& target, glm::vec3 offset) {
  auto hit = sl::Physics::Linecast(from, target.position() + offset);
  return !hit || &RootOf(hit->collider->entity()) == &target.entity();
}

void Soldier::Update() {
  const sl::Transform& player = Player->transform();
  const bool sight = InLineOfSight(head->transform().position(), player);
  if (!_navMeshAgent->enabled()) return;

  const glm::vec3 here = transform().position();
  const float d = glm::distance(player.position(), here);
  bool shoot = false;
  if (d < FollowDistance) {
    const float r = sl::Engine::Get().random().Range(0.0f, 1.0f);
    shoot = r > 1 - AttackProbability && sight && d < AttackDistance;
    _navMeshAgent->SetDestination(player.position());
    if (shoot) _navMeshAgent->SetDestination(here);  // halt in place to fire
  } else {
    _navMeshAgent->SetDestination(here);
  }
  _animator->SetBool("Shoot", shoot);
  _animator->SetBool("Run", d < FollowDistance);
}

void Soldier::LateUpdate() {
  // Turned late, once every soldier has cast its sight line this frame: a
  // transform written between two casts makes the second look over every
  // collider for what moved, which over a crowd of soldiers grows with the
  // square of their number. A dead soldier keeps facing the player.
  transform().LookAt(Player->transform().position());
}

void Soldier::ShootEvent() {
  if (audioSource) audioSource->PlayOneShot(GunSound, 1);
  const float r = sl::Engine::Get().random().Range(0.0f, 1.0f);
  // Not ray-traced: only the draw decides. No receiver is required.
  if (r > 1 - HitAccuracy) Player->SendMessage(sl::messages::kDamage.name, sl::Value(DamagePoints));
  // Its looks: a flash at the muzzle of the rifle in its model's hands.
  const sl::Entity* model = entity().FindChild("Model/Mesh");
  sl::shot_effects::DrawnShot(model ? *model : entity(), "Muzzle",
                              Player->transform().position() + glm::vec3(0, 1.4f, 0),
                              r > 1 - HitAccuracy);
}

void Soldier::Die() {
  if (!isActiveAndEnabled()) return;
  if (audioSource) {
    audioSource->pitch = static_cast<float>(sl::Engine::Get().time().timeScale);
    audioSource->PlayOneShot(deathSound, 1);
  }
  _navMeshAgent->SetEnabled(false);
  _animator->SetBool("IsFollow", false);
  _animator->SetBool("Attack", false);
  _animator->SetTrigger("Die");
  // Later hits on the body no longer make the soldier's impact effects.
  if (auto* surface = entity().GetComponent<sl::SurfaceType>()) sl::Engine::Get().Destroy(*surface);
}

}  // namespace game
