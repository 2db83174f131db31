#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace sl {

// Marks what a surface is made of, so bullet impacts pick their effect and
// sound ("Flesh", "Metal", "Concrete"). Without it a hit makes the default ones.
class SurfaceType : public Behaviour {
  SL_COMPONENT(SurfaceType, Behaviour)
  std::string surface = "Flesh";

  // The surface of a hit object: its own SurfaceType's, else its nearest
  // parent's (among those active in the hierarchy); "" for an unmarked one.
  static std::string Of(const Entity& hit);
};

}  // namespace sl
