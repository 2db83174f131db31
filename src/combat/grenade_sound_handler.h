#pragma once
// Relays the throw animation's event to the level's gameplay sound handler
// (the one on the object tagged "GP_SoundManager").

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace game {

class GrenadeSoundHandler : public sl::Behaviour {
  SL_COMPONENT(GrenadeSoundHandler, sl::Behaviour)

  void ThrowGrenadeEffect();
};

}  // namespace game
