#include "mission/game_player_input.h"

#include <string>

#include "platform/core/engine.h"

namespace game {

SL_DEFINE_COMPONENT(GamePlayerInput, sl::PlayerInput) {
  b.Field("levelManagerScript", &GamePlayerInput::levelManagerScript);
  b.Operation("IsZomm", &GamePlayerInput::IsZomm);
  b.Operation("IsCrouchPlayer", &GamePlayerInput::IsCrouchPlayer);
  b.Operation("IsWeaponReload", &GamePlayerInput::IsWeaponReload);
  b.Operation("StartJump", &GamePlayerInput::StartJump);
  b.Operation("ISFireStart", &GamePlayerInput::ISFireStart);
  b.Operation("ISFireStop", &GamePlayerInput::ISFireStop);
  b.Operation("SetWeaponWithTheirIndex", &GamePlayerInput::SetWeaponWithTheirIndex);
}

void GamePlayerInput::Start() {
  instance = sl::Ref<GamePlayerInput>(this);
  sl::Entity* manager = sl::Engine::Get().FindWithTag("LevelManager");
  levelManagerScript = manager ? manager->GetComponent<LevelManagerScript>() : nullptr;
}

void GamePlayerInput::ISFireStop() {
  isFire = false;
  if (levelManagerScript) levelManagerScript->FireTapAnim(1);
}

void GamePlayerInput::SetWeaponWithTheirIndex(int index) {
  sl::Engine::Get().log().Write("Weapon Index " + std::to_string(index));
  if (player) player->setWeapon.TryStart(index);
}

}  // namespace game
