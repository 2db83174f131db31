#pragma once
// Removes a blood effect half a second of game time after it first runs.

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace game {

class cfxBloodParticleDestroyer : public sl::Behaviour {
  SL_COMPONENT(cfxBloodParticleDestroyer, sl::Behaviour)
  static constexpr double kLifeSeconds = 0.5;

  void Start() override;
};

}  // namespace game
