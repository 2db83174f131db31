#pragma once
// Removes a grenade object 3.5 seconds of game time after it first runs,
// through the engine.

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace game {

class GrenadeDestroyer : public sl::Behaviour {
  SL_COMPONENT(GrenadeDestroyer, sl::Behaviour)
  static constexpr double kLifeSeconds = 3.5;

  void Start() override;
};

}  // namespace game
