/*
 * Holds a capsule's radius, height and axis, forcing each into range when set and then calling
 * ShapeChanged(), and works out the scaled shape and the turn onto the chosen axis.
 */
#include "platform/physics/capsule_collider.h"

#include <algorithm>

#include <glm/gtc/constants.hpp>

namespace sl {

SL_DEFINE_COMPONENT(CapsuleCollider, Collider) {
  b.Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius)
      .Within(0, kMaxColliderSize / 2);
  b.Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight)
      .Within(0, kMaxColliderSize);
  b.Property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = std::max(0.0f, radius);
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = std::max(0.0f, height);
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  direction_ = std::clamp(axis, 0, 2);
  ShapeChanged();
}

glm::quat CapsuleCollider::LocalTurn() const {
  // The shape's own axis is y; these turn y onto x or z.
  if (direction_ == 0) return glm::angleAxis(-glm::half_pi<float>(), glm::vec3(0, 0, 1));
  if (direction_ == 2) return glm::angleAxis(glm::half_pi<float>(), glm::vec3(1, 0, 0));
  return glm::quat(1, 0, 0, 0);
}

void CapsuleCollider::DescribeScaled(WorldShape& shape, glm::vec3 scale) const {
  const glm::vec3 s = glm::abs(scale);
  const float along = s[direction_];
  // The % 3 picks the two axes other than `direction_`. With radius 0.5, height 2, direction 1 and
  // scale (2, -3, 1), along is 3 and across 2, giving radius 1 and height 6.
  const float across = std::max(s[(direction_ + 1) % 3], s[(direction_ + 2) % 3]);
  shape.radius = radius_ * across;
  // Never shorter than its two caps, so the length between them cannot go negative.
  shape.height = std::max(height_ * along, 2 * shape.radius);
}

}  // namespace sl
