#pragma once
// A sphere of `radius` around `center`; the radius scales with the largest of
// the object's three scale factors.

#include "platform/physics/collider.h"

namespace sl {

class SphereCollider : public Collider {
  SL_COMPONENT(SphereCollider, Collider)

  ShapeKind kind() const override { return ShapeKind::kSphere; }
  float radius() const { return radius_; }
  void SetRadius(float radius);  // metres

 protected:
  void DescribeScaled(WorldShape& shape, glm::vec3 scale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace sl
