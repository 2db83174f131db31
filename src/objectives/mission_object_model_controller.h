#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace game {

// Makes a mission character play one of its three taunts at random.
class MissionObjectModelController : public sl::Behaviour {
  SL_COMPONENT(MissionObjectModelController, sl::Behaviour)
  void TauntTriiger();
};

}  // namespace game
