#pragma once
// The game's side of the player's input component: the operations the HUD
// and the crosshair call to set its flags, a set-weapon-by-index button
// operation, and the grenade throw: the grenade-throw weapon is wielded, 0.5 s
// later the attack throws, 2 s after that the weapon held before is wielded
// again and the HUD's fire button comes back unless automatic fire had hidden
// it. The framework turns the flags into activities each frame; the fire flag
// is dropped while the grenade-throw weapon is in hand, so only the throw
// step attacks with it.

#include <string>
#include <string_view>

#include "mission/level_manager_script.h"
#include "platform/core/class_builder.h"
#include "platform/fps/player_input.h"

namespace game {

class GamePlayerInput : public sl::PlayerInput {
  SL_COMPONENT(GamePlayerInput, sl::PlayerInput)
  static inline sl::Ref<GamePlayerInput> instance;
  static constexpr std::string_view kGrenadeThrow = "5GrenadeThrow";
  static constexpr double kThrowDelay = 0.5;       // seconds from wielding to the throw
  static constexpr double kReEquipDelay = 2.0;     // seconds from the throw to re-wielding
  sl::Ref<LevelManagerScript> levelManagerScript;  // of the object tagged "LevelManager"
  std::string weaponBeforeThrow;                   // wielded when the last throw began

  void Start() override;
  void Update() override;

  void IsZomm(bool toSet) { isZoom = toSet; }
  void IsCrouchPlayer(bool toSet) { isCrouch = toSet; }
  void IsWeaponReload(bool toSet) { isReload = toSet; }
  void StartJump(bool toSet) { isJump = toSet; }
  void ISFireStart() { isFire = true; }
  void ISFireStop();
  // `index` is a 1-based position in the player's weapon list.
  void SetWeaponWithTheirIndex(int index);
  // The first step of the throw; the framework's timer runs the others.
  virtual void GrenadeOneShot();

 private:
  void Throw();
  void ReEquip();
};

}  // namespace game
