#pragma once
// Removes a grenade object 3.5 seconds of game time after it first runs,
// through the framework's destroy utility: a copy the framework's object pool
// handed out goes back to the pool instead of being destroyed.

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace game {

class GrenadeDestroyer_ : public sl::Behaviour {
  SL_COMPONENT(GrenadeDestroyer_, sl::Behaviour)
  static constexpr double kLifeSeconds = 3.5;

  void Start() override;
};

}  // namespace game
