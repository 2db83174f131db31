#pragma once
// The scene's sun: light of one colour along its object's forward axis. The
// desktop renderer lights with the first enabled one it finds (a scene has
// one); without any it lights from above and behind the view, casting no
// shadows.
//
// With `shadows` (and a graphics quality that has them) what the world's
// camera may draw casts a shadow from it over the nearest
// RenderSettings::shadowDistance metres of the view: a shadow map fitted to
// the view. shadowStrength says how much of the sun a shadow takes away
// (1: all of it, leaving the ambient light). The two biases keep a lit
// surface from shadowing itself (dark speckles, "acne") without lifting
// shadows off their casters: shadowBias pushes the compared depth back, and
// shadowNormalBias moves the point looked up off its surface, both in texels
// of the shadow map, so they hold at any map size and distance.

#include <glm/vec3.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace sl {

class DirectionalLight : public Behaviour {
  SL_COMPONENT(DirectionalLight, Behaviour)
  // Red, green, blue, each 0..1 (as a screen shows them).
  glm::vec3 color{1, 0.96f, 0.9f};
  // Times the colour, in linear light; 0 leaves only the ambient light.
  float intensity = 1;
  bool shadows = true;
  float shadowStrength = 1;
  float shadowBias = 1;
  float shadowNormalBias = 1.5f;
};

}  // namespace sl
