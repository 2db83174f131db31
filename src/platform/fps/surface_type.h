#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace sl {

// Marks what a surface is made of, so bullet impacts pick their effect
// ("Flesh", "Metal", "Concrete"). Without it a hit makes the default effect.
class SurfaceType : public Behaviour {
  SL_COMPONENT(SurfaceType, Behaviour)
  std::string surface = "Flesh";
};

}  // namespace sl
