#pragma once
// Position, rotation and scale of an entity, local to its parent. Angles at
// this interface are in degrees; Euler angles apply z, then x, then y.
// Coordinates: x right, y up, z forward.

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace sl {

class Entity;

class Transform {
 public:
  explicit Transform(Entity& owner) : entity_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Entity& entity() const { return entity_; }
  Transform* parent() const;
  // Re-parents the entity; keeps its world placement unless told not to.
  void SetParent(Transform* parent, bool keep_world = true);

  glm::vec3 localPosition() const { return local_position_; }
  glm::quat localRotation() const { return local_rotation_; }
  glm::vec3 localScale() const { return local_scale_; }
  void SetLocalPosition(glm::vec3 p) {
    local_position_ = p;
    Stamp();
  }
  void SetLocalRotation(glm::quat q) {
    local_rotation_ = glm::normalize(q);
    Stamp();
  }
  void SetLocalScale(glm::vec3 s) {
    local_scale_ = s;
    Stamp();
  }
  glm::vec3 localEulerAngles() const { return EulerFromRotation(local_rotation_); }
  void SetLocalEulerAngles(glm::vec3 degrees) {
    local_rotation_ = RotationFromEuler(degrees);
    Stamp();
  }

  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 eulerAngles() const { return EulerFromRotation(rotation()); }
  glm::vec3 lossyScale() const;
  void SetPosition(glm::vec3 world);
  void SetRotation(glm::quat world);
  void SetEulerAngles(glm::vec3 degrees) { SetRotation(RotationFromEuler(degrees)); }
  void SetPositionAndRotation(glm::vec3 p, glm::quat q) {
    SetPosition(p);
    SetRotation(q);
  }

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  // Turns the forward axis towards a world point, keeping `world_up` up.
  void LookAt(glm::vec3 target, glm::vec3 world_up = glm::vec3(0, 1, 0));
  void Translate(glm::vec3 delta, bool in_world_space = false);
  void Rotate(glm::vec3 euler_degrees, bool in_world_space = false);

  // Kept from one read to the next until this transform or one above it is
  // written or re-parented (their stamps tell), so a deep object read many
  // times a frame multiplies its parents' matrices once.
  glm::mat4 localToWorld() const;
  glm::mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
  glm::vec3 TransformPoint(glm::vec3 p) const {
    return glm::vec3(localToWorld() * glm::vec4(p, 1));
  }
  glm::vec3 InverseTransformPoint(glm::vec3 p) const {
    return glm::vec3(worldToLocal() * glm::vec4(p, 1));
  }
  glm::vec3 TransformDirection(glm::vec3 d) const { return rotation() * d; }
  glm::vec3 InverseTransformDirection(glm::vec3 d) const { return glm::inverse(rotation()) * d; }

  // Every write to a transform (and re-parenting its entity) stamps it from
  // one rising count, so a system that mirrors world poses (physics) can tell
  // what may have moved since it last looked: nothing when the count has not
  // risen, else whatever has a stamp above the count it saw, on itself or a parent.
  static std::uint64_t writeCount() { return write_count_; }
  std::uint64_t writeStamp() const { return stamp_; }
  void NoteWrite() { Stamp(); }
  // The entity was re-parented: a write, and a change of what lies above what.
  void NoteReparent() {
    Stamp();
    ++hierarchy_changes_;
  }
  static std::uint64_t hierarchyChanges() { return hierarchy_changes_; }

  // Most writes move nothing the physics world mirrors (a camera, a pooled
  // bullet, a popup), yet one such write would make it look over every
  // collider before its next cast. So the world marks the transforms at or
  // above what it mirrors with a marking number, and only writes to a
  // transform bearing the current marking count in physicsWriteCount(). Until
  // a marking begins every write counts. A new marking (after the world's
  // membership or the hierarchy changed) leaves older marks stale.
  static std::uint64_t physicsWriteCount() { return physics_write_count_; }
  static std::uint64_t BeginPhysicsMarking() { return ++physics_marking_; }
  static std::uint64_t physicsMarking() { return physics_marking_; }
  std::uint64_t physicsMark() const { return physics_mark_; }
  void MarkForPhysics(std::uint64_t marking) { physics_mark_ = marking; }

  static glm::quat RotationFromEuler(glm::vec3 degrees);
  // Each angle in [0, 360).
  static glm::vec3 EulerFromRotation(glm::quat q);

 private:
  Entity& entity_;
  glm::vec3 local_position_{0.0f};
  glm::quat local_rotation_{1, 0, 0, 0};
  glm::vec3 local_scale_{1.0f};
  void Stamp() {
    stamp_ = ++write_count_;
    if (physics_mark_ == physics_marking_) ++physics_write_count_;
  }

  // Written after the values change, so a world matrix worked out at a
  // write count at or past a transform's stamp has its new values in it.
  std::uint64_t stamp_ = 0;
  std::uint64_t physics_mark_ = 0;
  mutable glm::mat4 world_{1.0f};
  mutable std::uint64_t world_at_ = 0;  // the write count world_ holds for; 0: none yet
  mutable std::uint64_t world_hierarchy_ = 0;
  bool WorldIsCurrent() const;
  static inline std::uint64_t write_count_ = 0;
  static inline std::uint64_t hierarchy_changes_ = 0;
  static inline std::uint64_t physics_write_count_ = 0;
  static inline std::uint64_t physics_marking_ = 0;
};

}  // namespace sl
