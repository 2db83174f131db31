/*
 * Keeps a sphere's radius at zero or above and scales it to world size on request.
 */
#include "platform/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

namespace sl {

SL_DEFINE_COMPONENT(SphereCollider, Collider) {
  b.Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius)
      .Within(0, kMaxColliderSize / 2);
}

void SphereCollider::SetRadius(float radius) {
  // With 0 as the first argument, NaN becomes 0 too.
  radius_ = std::max(0.0f, radius);
  ShapeChanged();
}

void SphereCollider::DescribeScaled(WorldShape& shape, glm::vec3 scale) const {
  // Mirrored objects have negative factors: scale (-3, 1, 2) turns radius 0.5 into 1.5.
  const glm::vec3 s = glm::abs(scale);
  shape.radius = radius_ * std::max({s.x, s.y, s.z});
}

}  // namespace sl
