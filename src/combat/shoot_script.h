#pragma once
// Fires a tracer on each press of the primary pointer (mouse button 0 or a
// touch): a copy of the tracer template at the spawn point, flying along this
// object's own right axis.

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/core/template_asset.h"

namespace game {

class ShootScript : public sl::Behaviour {
  SL_COMPONENT(ShootScript, sl::Behaviour)
  // Its root carries the rigid body that is given the velocity.
  sl::Template* tracer = nullptr;
  sl::Ref<sl::Entity> tracerSpawnPoint;  // its transform places the copy
  float tracerSpeed = 0;                 // world units per second

  void Update() override;
};

}  // namespace game
