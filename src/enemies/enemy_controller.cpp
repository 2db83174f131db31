#include "enemies/enemy_controller.h"

#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"

namespace game {
namespace {

void SetLayerDown(sl::Entity& e, int layer) {
  e.SetLayer(layer);
  for (std::size_t i = 0; i < e.childCount(); ++i) SetLayerDown(*e.child(i), layer);
}

}  // namespace

SL_DEFINE_COMPONENT(EnemyController, sl::Behaviour) {
  b.Field("enemyWeapon", &EnemyController::enemyWeapon);
  b.Field("WeaponDestroyerTime", &EnemyController::WeaponDestroyerTime);
  b.Field("Enemy", &EnemyController::Enemy);
  b.Field("Weapon", &EnemyController::Weapon);
  b.Operation("DropEnemyGun", &EnemyController::DropEnemyGun);
  b.Operation("DestroyEnemyWeapon", &EnemyController::DestroyEnemyWeapon);
  b.Operation("ChangeLayers", &EnemyController::ChangeLayers);
}

void EnemyController::DropEnemyGun() {
  if (Weapon)
    if (auto* box = Weapon->GetComponent<sl::BoxCollider>()) box->SetEnabled(true);
  if (enemyWeapon) {
    if (auto* body = enemyWeapon->GetComponent<sl::RigidBody>()) body->SetKinematic(false);
    enemyWeapon->SetParent(nullptr, true);
  }
  DestroyEnemyWeapon();
  ChangeLayers(Enemy, 0);
  ChangeLayers(Weapon, 0);
}

void EnemyController::DestroyEnemyWeapon() {
  // The engine's timed removal, not a call on this component: the agent's
  // object, and this with it, is gone by the end of the death frame.
  if (enemyWeapon) sl::Engine::Get().Destroy(*enemyWeapon, WeaponDestroyerTime);
}

void EnemyController::ChangeLayers(sl::Ref<sl::Entity> go, int layer) {
  if (go) SetLayerDown(*go, layer);
}

}  // namespace game
