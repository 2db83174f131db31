/*
 * Works out world position, rotation, scale and matrix from an object's local values by walking up
 * its parents, and turns world-space writes back into local ones. The local values are what
 * counts; the world matrix is a cache, stored with the write and hierarchy counts it was made at.
 * Every change to a local value here therefore ends in Stamp, without which an outdated matrix
 * could pass for current.
 */
#include "platform/core/transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/entity.h"

namespace sl {
namespace {

float Wrap360(float degrees) {
  // fmod keeps the sign, so -90 stays -90 here and becomes 270 on the next line; 725 gives 5.
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 360.0f - 1e-4f) d = 0;  // -0.00001 must not read as 359.99999
  return d;
}

}  // namespace

Transform* Transform::parent() const {
  Entity* p = entity_.parent();
  return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool keep_world) {
  entity_.SetParent(parent ? &parent->entity() : nullptr, keep_world);
}

bool Transform::WorldIsCurrent() const {
  if (world_at_ == 0 || world_hierarchy_ != hierarchy_changes_) return false;
  if (world_at_ == write_count_) return true;
  // Other objects may have been written since, which matters only if one is on the way to the
  // root. With a matrix stored at 5 and the count now 8, stamps of 3 and 5 keep it; a parent
  // stamped 7 forces a rebuild.
  for (const Transform* t = this; t; t = t->parent())
    if (t->stamp_ > world_at_) return false;
  // Nothing on the way up was written since: it holds for now too.
  world_at_ = write_count_;
  return true;
}

glm::mat4 Transform::localToWorld() const {
  if (WorldIsCurrent()) return world_;
  // Applied right to left: scale, then rotate, then move. Unrotated, with scale 2 and position
  // (1,0,0), the point (1,0,0) lands at (3,0,0).
  glm::mat4 local = glm::translate(glm::mat4(1), local_position_) *
                    glm::mat4_cast(local_rotation_) * glm::scale(glm::mat4(1), local_scale_);
  if (Transform* p = parent()) local = p->localToWorld() * local;
  world_ = local;
  // A count of 0 (no write yet anywhere) marks no matrix; such a tree is
  // worked out on each read until its first write.
  world_at_ = write_count_;
  world_hierarchy_ = hierarchy_changes_;
  return world_;
}

glm::vec3 Transform::position() const {
  if (Transform* p = parent()) return p->TransformPoint(local_position_);
  return local_position_;
}

glm::quat Transform::rotation() const {
  if (Transform* p = parent()) return glm::normalize(p->rotation() * local_rotation_);
  return local_rotation_;
}

glm::vec3 Transform::lossyScale() const {
  // Multiplied axis by axis, with the rotations between parent and child left out.
  if (Transform* p = parent()) return p->lossyScale() * local_scale_;
  return local_scale_;
}

void Transform::SetPosition(glm::vec3 world) {
  if (Transform* p = parent())
    local_position_ = p->InverseTransformPoint(world);
  else
    local_position_ = world;
  Stamp();
}

void Transform::SetRotation(glm::quat world) {
  if (Transform* p = parent())
    local_rotation_ = glm::normalize(glm::inverse(p->rotation()) * world);
  else
    local_rotation_ = glm::normalize(world);
  Stamp();
}

void Transform::LookAt(glm::vec3 target, glm::vec3 world_up) {
  glm::vec3 dir = target - position();
  // A target at the object's own position gives no direction, so the rotation stays as it was.
  if (glm::length(dir) < 1e-6f) return;
  dir = glm::normalize(dir);
  glm::vec3 up = world_up;
  // Looking along +y with up also +y would make the cross product below zero. With +z instead,
  // right becomes (-1,0,0) and true_up (0,0,1).
  if (std::fabs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
  // Left-handed: +z forward, +y up, +x right.
  glm::vec3 right = glm::normalize(glm::cross(up, dir));
  glm::vec3 true_up = glm::cross(dir, right);
  glm::mat3 basis(right, true_up, dir);
  SetRotation(glm::quat_cast(basis));
}

void Transform::Translate(glm::vec3 delta, bool in_world_space) {
  SetPosition(position() + (in_world_space ? delta : rotation() * delta));
}

void Transform::Rotate(glm::vec3 euler_degrees, bool in_world_space) {
  glm::quat r = RotationFromEuler(euler_degrees);
  if (in_world_space) {
    // Multiplying on the left turns about the world's axes; on the right, as below, about the
    // object's own, which needs no parent.
    SetRotation(r * rotation());
    return;
  }
  local_rotation_ = glm::normalize(local_rotation_ * r);
  Stamp();
}

glm::quat Transform::RotationFromEuler(glm::vec3 d) {
  glm::vec3 r = glm::radians(d);
  glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // Roll about z applies first, then x, then y. EulerFromRotation takes the matrix apart in this
  // same order, so the two must change together.
  return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::EulerFromRotation(glm::quat q) {
  // R = Ry(y) * Rx(x) * Rz(z); glm matrices are indexed [column][row].
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  float r12 = m[2][1];
  float x, y, z;
  if (std::fabs(r12) < 0.99999f) {
    x = std::asin(-r12);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: roll folds into yaw.
    x = r12 < 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

}  // namespace sl
