#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace sl::demo {

// Demo: turns its object about its up axis every frame.
class Spinner : public Behaviour {
  SL_COMPONENT(Spinner, Behaviour)

  float degreesPerSecond = 90;  // of game time; negative turns the other way
  float angle = 0;              // degrees turned so far, in [0, 360)

  void Update() override;
  void SetSpeed(float degrees_per_second) { degreesPerSecond = degrees_per_second; }
};

}  // namespace sl::demo
