/*
 * Copies the player's current weapon name into two strings each frame. The instance and the player
 * handler are static, so the copy that woke last decides which player every copy reads.
 */
#include "combat/to_get_active_weapon_status.h"

#include "platform/core/entity.h"

namespace game {

SL_DEFINE_COMPONENT(ToGetActiveWeaponStatus, sl::Behaviour) {
  b.Field("activeWeaponName", &ToGetActiveWeaponStatus::activeWeaponName);
  b.Field("currentWeapon", &ToGetActiveWeaponStatus::currentWeapon);
}

void ToGetActiveWeaponStatus::Awake() {
  instance = sl::Ref<ToGetActiveWeaponStatus>(this);
  m_Player = entity().GetComponent<sl::PlayerEvents>();
}

void ToGetActiveWeaponStatus::Update() {
  if (!m_Player) return;
  activeWeaponName = m_Player->currentWeaponName.Get();
  currentWeapon = activeWeaponName;
}

}  // namespace game
