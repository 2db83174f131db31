#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace game {

// Placed on the first episode's level root; it has no behaviour of its own.
class EpisodeOneLevelController : public sl::Behaviour {
  SL_COMPONENT(EpisodeOneLevelController, sl::Behaviour)
};

}  // namespace game
