#pragma once
// First-run seeding: writes the profile's starting values once per installation.

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace game {

class GameplayStatistic : public sl::Behaviour {
  SL_COMPONENT(GameplayStatistic, sl::Behaviour)
  void Start() override;
};

}  // namespace game
