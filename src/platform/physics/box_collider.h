#pragma once
// A box: `size` is its full extent along the object's axes, scaled with the
// object, centred on `center`.

#include "platform/physics/collider.h"

namespace sl {

class BoxCollider : public Collider {
  SL_COMPONENT(BoxCollider, Collider)

  ShapeKind kind() const override { return ShapeKind::kBox; }
  glm::vec3 size() const { return size_; }
  void SetSize(glm::vec3 size);  // metres, each >= 0; a negative one counts as its size

 protected:
  void DescribeScaled(WorldShape& shape, glm::vec3 scale) const override;

 private:
  glm::vec3 size_{1.0f};
};

}  // namespace sl
