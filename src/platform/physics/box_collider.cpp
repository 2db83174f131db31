#include "platform/physics/box_collider.h"

namespace sl {

SL_DEFINE_COMPONENT(BoxCollider, Collider) {
  // A negative side counts as its length.
  b.Property("size", &BoxCollider::size, &BoxCollider::SetSize)
      .Within(-kMaxColliderSize, kMaxColliderSize);
}

void BoxCollider::SetSize(glm::vec3 size) {
  size_ = size;
  ShapeChanged();
}

// The absolute value absorbs mirrored scales: size 2 at scale -3 gives 3.
void BoxCollider::DescribeScaled(WorldShape& shape, glm::vec3 scale) const {
  shape.halfExtents = glm::abs(size_ * scale) * 0.5f;
}

}  // namespace sl
