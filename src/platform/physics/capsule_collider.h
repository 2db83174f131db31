#pragma once
// A capsule around `center` along the object's axis `direction` (0 x, 1 y,
// 2 z): `height` end to end including both caps (scaled by the object's scale
// along that axis), `radius` scaled by the larger of the other two scale
// factors. A height under twice the radius makes a sphere.

#include "platform/physics/collider.h"

namespace sl {

class CapsuleCollider : public Collider {
  SL_COMPONENT(CapsuleCollider, Collider)

  ShapeKind kind() const override { return ShapeKind::kCapsule; }
  float radius() const { return radius_; }
  void SetRadius(float radius);  // metres
  float height() const { return height_; }
  void SetHeight(float height);  // metres
  int direction() const { return direction_; }
  void SetDirection(int axis);  // 0, 1 or 2; others are clamped

 protected:
  void DescribeScaled(WorldShape& shape, glm::vec3 scale) const override;
  glm::quat LocalTurn() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace sl
