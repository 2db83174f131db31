#pragma once
// Between our shapes and Bullet's: conversions, building a collision shape
// from a collider's scaled local shape, and the point-inside test casts use.

#include <memory>

#include <btBulletCollisionCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/world_shape.h"

namespace sl {

inline btVector3 ToBullet(glm::vec3 v) {
  return btVector3(v.x, v.y, v.z);
}
inline btQuaternion ToBullet(glm::quat q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
inline glm::vec3 ToGlm(const btVector3& v) {
  return glm::vec3(v.x(), v.y(), v.z());
}
inline glm::quat ToGlm(const btQuaternion& q) {
  return glm::quat(q.w(), q.x(), q.y(), q.z());
}

// A Bullet shape and what it needs kept alive, placed by `offset` within the
// object's frame.
struct BulletShape {
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleMesh> mesh;  // a mesh shape's triangles
  btTransform offset = btTransform::getIdentity();
};

// `local` is Collider::ScaledLocalShape: centre and rotation in the object's frame.
BulletShape BuildShape(const WorldShape& local);

// Whether a world point is inside (or on) the shape of `object` (placed with
// its offset folded in); triangle meshes have no inside.
bool ShapeContains(const btCollisionObject& object, const btVector3& world_point);

// The outward unit normal of a sphere or capsule `object` at the point of its
// surface nearest `near` (a ray's hit point, a swept sphere's centre at
// touch); `fallback` for other shapes or when `near` is at the core.
btVector3 CurvedNormal(const btCollisionObject& object, const btVector3& near,
                       const btVector3& fallback);

}  // namespace sl
