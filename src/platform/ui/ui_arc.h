#pragma once
// A piece of a ring round the middle of its object's rectangle, for marks
// that point somewhere from the screen's centre (where a hit came from).
//
// The ring is the ellipse through `radius` of the rectangle's half width and
// half height; the piece runs `span` degrees about `angle` (0 straight up,
// clockwise: 90 the right, 180 straight down) and is `thickness` layout units
// thick at its middle, thinning to its tips. The canvas draws it as a chain of
// small squares in `color`; nothing while disabled, or fully transparent.
// An object may carry several.

#include <glm/vec4.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace sl {

class UiArc : public Behaviour {
  SL_COMPONENT(UiArc, Behaviour)
  float angle = 0;       // degrees
  float span = 40;       // degrees [Limits: 0..360]
  float radius = 0.8f;   // share of the rectangle's half sides [Limits: >= 0]
  float thickness = 16;  // layout units [Limits: >= 0]
  glm::vec4 color{1, 1, 1, 1};

  // Where the ring's middle line passes at `degrees`, in a rectangle from
  // `min` to `max` (screen pixels).
  static glm::vec2 PointAt(glm::vec2 min, glm::vec2 max, float radius, float degrees);
};

}  // namespace sl
