/*
 * Turns input flags into start and stop tries on the player's activities once per frame. The flags
 * are levels, not events: a vetoed start is tried again each frame while its flag holds, and
 * repeats on an active activity are refused harmlessly.
 */
#include "platform/fps/player_input.h"

#include "platform/core/engine.h"

namespace sl {

SL_DEFINE_COMPONENT(PlayerInput, Behaviour) {
  b.Field("isJump", &PlayerInput::isJump);
  b.Field("isCrouch", &PlayerInput::isCrouch);
  b.Field("isFire", &PlayerInput::isFire);
  b.Field("isReload", &PlayerInput::isReload);
  b.Field("isZoom", &PlayerInput::isZoom);
  b.Field("gameplayInputEnabled", &PlayerInput::gameplayInputEnabled);
  b.Field("player", &PlayerInput::player);
}

void PlayerInput::Awake() {
  if (!player) player = entity().GetComponent<PlayerEvents>();
}

void PlayerInput::Update() {
  // Flags are kept while skipped, so a reload requested during a pause is tried on the first frame
  // after it.
  if (!gameplayInputEnabled || Engine::Get().time().timeScale <= 0) return;
  ApplyFlags();
}

void PlayerInput::ApplyFlags() {
  if (!player) return;
  PlayerEvents& p = *player;
  if (isJump)
    p.jump.TryStart();
  else
    p.jump.TryStop();
  if (isCrouch)
    p.crouch.TryStart();
  else
    p.crouch.TryStop();
  if (isFire)
    p.attack.TryStart();
  else
    p.attack.TryStop();
  if (isReload) {
    p.reload.TryStart();
    isReload = false;
  }
  if (isZoom)
    p.zoom.TryStart();
  else
    p.zoom.TryStop();
  AfterInputSteps(p);
}

}  // namespace sl
