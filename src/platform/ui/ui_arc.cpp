/*
 * Registers the arc's fields with their limits and computes points along its elliptical middle
 * line.
 */
#include "platform/ui/ui_arc.h"

#include <cmath>

#include <glm/trigonometric.hpp>

namespace sl {

SL_DEFINE_COMPONENT(UiArc, Behaviour) {
  b.Field("angle", &UiArc::angle);
  b.Field("span", &UiArc::span).Within(0, 360);
  b.Field("radius", &UiArc::radius).AtLeast(0);
  b.Field("thickness", &UiArc::thickness).AtLeast(0);
  b.Field("color", &UiArc::color);
}

glm::vec2 UiArc::PointAt(glm::vec2 min, glm::vec2 max, float radius, float degrees) {
  const glm::vec2 centre = (min + max) * 0.5f;
  const glm::vec2 half = (max - min) * 0.5f * radius;
  const float a = glm::radians(degrees);
  // Sine drives x and cosine y, so 0 degrees gives centre.y + half.y and 90 gives centre.x +
  // half.x.
  return {centre.x + std::sin(a) * half.x, centre.y + std::cos(a) * half.y};
}

}  // namespace sl
