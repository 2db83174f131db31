#pragma once
// A part of a body that takes hits for the damage handler above it: the
// collider on the same object is that part. The damage-handler step of a
// bullet goes to the hit zone on the hit collider's object, when there is an
// enabled one, instead of straight to the damage handler, so that a package
// can weigh the part that was hit (a head counts more than a leg). The
// framework's own zone passes the hit on unchanged.

#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/fps/damage_handler.h"

namespace sl {

class HitZone : public Behaviour {
  SL_COMPONENT(HitZone, Behaviour)

  // The damage-handler delivery of one hit. The framework's: the damage
  // handler of the zone's object or a parent takes it as it is.
  virtual void TakeHit(const DamageInfo& info);

  // The enabled zone on `hit`'s own object; null when there is none.
  static HitZone* On(const Entity& hit);
};

// Whether a message named `name` with one argument reaches `component`
// (its class registers an operation of that name taking one value).
bool AnswersMessage(const Component& component, std::string_view name);

}  // namespace sl
