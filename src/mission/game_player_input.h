#pragma once
// The game's side of the player's input component: the operations the HUD
// and the crosshair call to set its flags, and a set-weapon-by-index button
// operation. The framework turns the flags into activities each frame.

#include "mission/level_manager_script.h"
#include "platform/core/class_builder.h"
#include "platform/fps/player_input.h"

namespace game {

class GamePlayerInput : public sl::PlayerInput {
  SL_COMPONENT(GamePlayerInput, sl::PlayerInput)
  static inline sl::Ref<GamePlayerInput> instance;
  sl::Ref<LevelManagerScript> levelManagerScript;  // of the object tagged "LevelManager"

  void Start() override;

  void IsZomm(bool toSet) { isZoom = toSet; }
  void IsCrouchPlayer(bool toSet) { isCrouch = toSet; }
  void IsWeaponReload(bool toSet) { isReload = toSet; }
  void StartJump(bool toSet) { isJump = toSet; }
  void ISFireStart() { isFire = true; }
  void ISFireStop();
  // `index` is a 1-based position in the player's weapon list.
  void SetWeaponWithTheirIndex(int index);
};

}  // namespace game
