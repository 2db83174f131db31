#pragma once
// The gun an agent drops when it dies: the gun falls under physics, away from
// the body, and is removed WeaponDestroyerTime seconds later; the body and the
// gun go to the default layer.

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace game {

class EnemyController : public sl::Behaviour {
  SL_COMPONENT(EnemyController, sl::Behaviour)
  sl::Ref<sl::Entity> enemyWeapon;  // detached, made physical and removed later
  int WeaponDestroyerTime = 60;     // s the dropped gun lies there [Limits: >= 0]
  sl::Ref<sl::Entity> Enemy;        // the agent's body
  sl::Ref<sl::Entity> Weapon;       // carries the box collider switched on at the drop

  void DropEnemyGun();
  void DestroyEnemyWeapon();
  // `go` and every object under it, depth first.
  void ChangeLayers(sl::Ref<sl::Entity> go, int layer);
};

}  // namespace game
