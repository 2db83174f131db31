/*
 * Builds Bullet shapes from scaled local shapes, and tells of a placed object whether a point is
 * inside it and which way its round surface faces. BuildShape returns the placement separately, in
 * offset; both queries take world points into the object's frame, so its transform must already
 * include that offset. They branch on the type of the Bullet shape, so a capsule that was built as
 * a sphere is treated as a sphere.
 */
#include "platform/physics/bullet_shapes.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

namespace sl {
namespace {
// Points this close outside a surface count as on it (metres): a cast
// starting on a wall's face does not report that wall.
constexpr btScalar kSurfaceSlack = 1e-5f;
}  // namespace

BulletShape BuildShape(const WorldShape& local) {
  BulletShape out;
  out.offset = btTransform(ToBullet(local.rotation), ToBullet(local.center));
  switch (local.kind) {
    case ShapeKind::kBox:
      out.shape = std::make_unique<btBoxShape>(ToBullet(glm::abs(local.halfExtents)));
      // Bullet rounds a box's edges by its margin (4 cm): casts grazing an
      // edge would touch late. Box pairs have their own exact algorithm.
      out.shape->setMargin(0);
      break;
    case ShapeKind::kSphere:
      out.shape = std::make_unique<btSphereShape>(std::max(0.0f, local.radius));
      break;
    case ShapeKind::kCapsule: {
      const float radius = std::max(0.0f, local.radius);
      // Our height includes both caps, Bullet's only the part between them. Radius 0.5 and height
      // 2 leave a cylinder of 1; height 0.8 would leave -0.2, clamped to 0, and becomes a sphere
      // of radius 0.5.
      const float cylinder = std::max(0.0f, local.height - 2 * radius);
      if (cylinder > 0)
        out.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
      else
        out.shape = std::make_unique<btSphereShape>(radius);
      break;
    }
    case ShapeKind::kMesh: {
      // Three points make a triangle and leftover points are ignored: 7 points give 2 triangles.
      // With no triangles an empty shape is used, so shape is still not null.
      const std::size_t n = local.triangles.size() / 3;
      if (n == 0) {
        out.shape = std::make_unique<btEmptyShape>();
        break;
      }
      out.mesh = std::make_unique<btTriangleMesh>(true, false);
      out.mesh->preallocateVertices(static_cast<int>(n * 3));
      out.mesh->preallocateIndices(static_cast<int>(n * 3));
      for (std::size_t i = 0; i < n; ++i)
        out.mesh->addTriangle(ToBullet(local.triangles[3 * i]),
                              ToBullet(local.triangles[3 * i + 1]),
                              ToBullet(local.triangles[3 * i + 2]));
      // The shape reads its triangles through this pointer without owning them, so out.mesh must
      // be kept as long as the shape is in use.
      out.shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true);
      break;
    }
  }
  return out;
}

bool ShapeContains(const btCollisionObject& object, const btVector3& world_point) {
  const btCollisionShape* shape = object.getCollisionShape();
  const btVector3 p = object.getWorldTransform().invXform(world_point);
  switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin() +
                             btVector3(kSurfaceSlack, kSurfaceSlack, kSurfaceSlack);
      return btFabs(p.x()) <= half.x() && btFabs(p.y()) <= half.y() && btFabs(p.z()) <= half.z();
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      const btScalar r = static_cast<const btSphereShape*>(shape)->getRadius() + kSurfaceSlack;
      return p.length2() <= r * r;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto* capsule = static_cast<const btCapsuleShape*>(shape);
      const int axis = capsule->getUpAxis();
      btVector3 q = p;
      // Leaves the offset from the nearest point of the capsule's core segment, which turns the
      // rest into a sphere test. With half height 0.5, a point 1.2 up the axis keeps 0.7 and one
      // at 0.3 keeps 0.
      q[axis] -= btClamped(p[axis], -capsule->getHalfHeight(), capsule->getHalfHeight());
      const btScalar r = capsule->getRadius() + kSurfaceSlack;
      return q.length2() <= r * r;
    }
    default:
      return false;
  }
}

btVector3 CurvedNormal(const btCollisionObject& object, const btVector3& near,
                       const btVector3& fallback) {
  const btCollisionShape* shape = object.getCollisionShape();
  const btTransform& pose = object.getWorldTransform();
  btVector3 p = pose.invXform(near);
  switch (shape->getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto* capsule = static_cast<const btCapsuleShape*>(shape);
      const int axis = capsule->getUpAxis();
      p[axis] -= btClamped(p[axis], -capsule->getHalfHeight(), capsule->getHalfHeight());
      break;
    }
    default:
      return fallback;
  }
  // A point on the core has no direction to normalise. The limit is a squared length, so it means
  // 1e-6 m.
  if (p.length2() < 1e-12f) return fallback;
  // A normal is a direction, so only the rotation is applied, not the object's position.
  return pose.getBasis() * p.normalized();
}

}  // namespace sl
