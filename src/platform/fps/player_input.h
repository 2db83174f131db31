#pragma once
// The player's input component: the HUD sets its flags, and once a frame it
// turns them into tries on the player's activities, in this order: jump,
// crouch, attack, reload (a request used once), zoom. Nothing is tried while
// game time stands still or gameplay input is off. The game adds its own
// steps through the per-frame hook.

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/fps/player_events.h"

namespace sl {

class PlayerInput : public Behaviour {
  SL_COMPONENT(PlayerInput, Behaviour)
  bool isJump = false;
  bool isCrouch = false;
  bool isFire = false;
  bool isReload = false;  // cleared by the frame that tries it, whether or not it started
  bool isZoom = false;
  bool gameplayInputEnabled = true;
  // Found on the same object when created, unless set.
  Ref<PlayerEvents> player;

  void Awake() override;
  void Update() override;
  // One frame's steps; Update runs them unless time is stopped or input is off.
  void ApplyFlags();

 protected:
  // The game's steps, after the framework's own, with the same skip rule.
  virtual void AfterInputSteps(PlayerEvents& /*player*/) {}
};

}  // namespace sl
