#pragma once
// Removes its object 10 seconds after it first runs.

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace game {

class destroy : public sl::Behaviour {
  SL_COMPONENT(destroy, sl::Behaviour)
  static constexpr double kLifeSeconds = 10;
  void Start() override;
};

}  // namespace game
