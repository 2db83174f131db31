/*
 * Adds button operations to the framework's player input and runs a grenade throw from a single
 * press. GrenadeOneShot selects the grenade and starts a chain of two timers: Throw attacks after
 * kThrowDelay, and ReEquip brings the earlier weapon back after a further kReEquipDelay. The
 * weaponBeforeThrow field carries the weapon's name across that chain, so it must keep its value
 * until ReEquip has read it.
 */
#include "mission/game_player_input.h"

#include <string>

#include "mission/grenade_throw_hud.h"
#include "platform/core/engine.h"
#include "platform/fps/framework_timer.h"
#include "platform/fps/weapon_set.h"

namespace game {

SL_DEFINE_COMPONENT(GamePlayerInput, sl::PlayerInput) {
  b.Field("levelManagerScript", &GamePlayerInput::levelManagerScript);
  b.Field("weaponBeforeThrow", &GamePlayerInput::weaponBeforeThrow);
  b.Operation("IsZomm", &GamePlayerInput::IsZomm);
  b.Operation("IsCrouchPlayer", &GamePlayerInput::IsCrouchPlayer);
  b.Operation("IsWeaponReload", &GamePlayerInput::IsWeaponReload);
  b.Operation("StartJump", &GamePlayerInput::StartJump);
  b.Operation("ISFireStart", &GamePlayerInput::ISFireStart);
  b.Operation("ISFireStop", &GamePlayerInput::ISFireStop);
  b.Operation("SetWeaponWithTheirIndex", &GamePlayerInput::SetWeaponWithTheirIndex);
  b.Operation("GrenadeOneShot", &GamePlayerInput::GrenadeOneShot);
}

void GamePlayerInput::Start() {
  instance = sl::Ref<GamePlayerInput>(this);
  sl::Entity* manager = sl::Engine::Get().FindWithTag("LevelManager");
  // Null if the tagged object or its script is absent; ISFireStop then skips the animation.
  levelManagerScript = manager ? manager->GetComponent<LevelManagerScript>() : nullptr;
}

void GamePlayerInput::Update() {
  // In automatic fire the crosshair's ISFireStart of the frame before may
  // still stand when the throw weapon comes into hand (the crosshair runs
  // after the input): the flag would throw a grenade early, and a second one
  // at the throw step.
  if (isFire && player && player->currentWeaponName.Get() == kGrenadeThrow) isFire = false;
  // Runs after the correction above, so the base input sees the cleared flag in the same frame.
  sl::PlayerInput::Update();
}

void GamePlayerInput::ISFireStop() {
  isFire = false;
  if (levelManagerScript) levelManagerScript->FireTapAnim(1);
}

void GamePlayerInput::SetWeaponWithTheirIndex(int index) {
  sl::Engine::Get().log().Write("Weapon Index " + std::to_string(index));
  if (player) player->setWeapon.TryStart(index);
}

void GamePlayerInput::GrenadeOneShot() {
  // Read before the selection below, which changes the weapon in hand.
  weaponBeforeThrow = player ? player->currentWeaponName.Get() : std::string();
  sl::Engine::Get().log().Write("Current wapon Name " + weaponBeforeThrow);
  sl::WeaponSet::SelectOnLocalPlayer(kGrenadeThrow);
  sl::FrameworkTimer::After(*this, kThrowDelay, [this] { Throw(); });
}

void GamePlayerInput::Throw() {
  if (player) player->attack.TryStart();
  sl::FrameworkTimer::After(*this, kReEquipDelay, [this] { ReEquip(); });
}

void GamePlayerInput::ReEquip() {
  // The button is shown again only if the HUD does not report it as hidden beforehand, so a throw
  // does not reveal a button that was already out of view.
  if (GrenadeThrowHud* hud = GrenadeThrowHud::Current(); hud && !hud->fireButtonWasHidden())
    if (sl::Entity* button = hud->fireButton()) button->SetActive(true);
  sl::Engine::Get().log().Write("Switched");
  sl::WeaponSet::SelectOnLocalPlayer(weaponBeforeThrow);
}

}  // namespace game
