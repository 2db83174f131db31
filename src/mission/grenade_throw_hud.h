#pragma once
// What the input component's grenade throw asks, when it is over, of the HUD
// that started it: whether the fire button was already hidden as the throw
// began, and the button itself. The grenade controller (combat/) answers; the
// input component sits below combat, so it reaches the controller only
// through this.

#include "platform/core/behaviour.h"

namespace game {

class GrenadeThrowHud {
 public:
  // The live one last registered; null when there is none or it is gone.
  static GrenadeThrowHud* Current();

  virtual bool fireButtonWasHidden() const = 0;
  // Null when the scene gives none.
  virtual sl::Entity* fireButton() const = 0;

 protected:
  // `self` is the component that derives from this class.
  static void Register(sl::Behaviour& self);
  ~GrenadeThrowHud() = default;
};

}  // namespace game
