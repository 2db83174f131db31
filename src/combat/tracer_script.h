#pragma once
// Removes a tracer `despawnTime` seconds of game time after it first runs.

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/core/sequence.h"

namespace game {

class TracerScript : public sl::Behaviour {
  SL_COMPONENT(TracerScript, sl::Behaviour)
  float despawnTime = 0;  // seconds; 0 removes it on the next frame

  void Start() override;

 private:
  sl::Sequence Despawn();
};

}  // namespace game
