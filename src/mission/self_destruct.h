#pragma once
// Ends its object (and hides another) once its life time of game time is over.

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace game {

class SelfDestruct : public sl::Behaviour {
  SL_COMPONENT(SelfDestruct, sl::Behaviour)
  float lifeTime = 0;
  double dieTime = 0;  // game time at which it ends
  sl::Ref<sl::Entity> obj;

  void Start() override;
  void Update() override;
};

}  // namespace game
