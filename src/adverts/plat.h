#pragma once
// On an object to be seen on the "OPPO" store platform only: when it first
// runs it hides its object on any other platform.

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/core/ref.h"

namespace game {

class plat : public sl::Behaviour {
  SL_COMPONENT(plat, sl::Behaviour)
  sl::Ref<sl::Entity> obj;  // its own object, taken when it first runs

  void Start() override;
};

}  // namespace game
