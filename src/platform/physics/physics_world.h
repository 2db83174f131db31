#pragma once
// The physics engine kind of one Engine: the colliders and rigid bodies in
// play, stepped in the physics stage of the frame (once per physics step
// length of game time, none while the time scale is 0). Made on first use
// (Engine::Module), gone with its Engine.
//
// Each step: colliders and bodies whose transforms moved are put where they
// now are, moving bodies are simulated for the step and their poses written
// to their transforms, then trigger events are delivered. Casts first put
// moved colliders where they now are too, so they hit what stands there now.
//
// Trigger events: a pair of colliders overlapping, at least one a trigger, on
// different objects, with a rigid body (kinematic counts) on at least one
// side. In the step the overlap begins: OnTriggerEnter; in every step it lasts,
// that one included: OnTriggerStay; in the first step it is over:
// OnTriggerExit. Each goes to every behaviour, enabled or not, on each side's
// object, with the other side's collider. A collider that leaves the world
// (disabled, its object deactivated or destroyed) ends its pairs with no exit.
// Order within a step: exits, enters, stays, each in pair creation order.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/engine.h"
#include "platform/core/ref.h"
#include "platform/physics/raycast_hit.h"

class btDiscreteDynamicsWorld;

namespace sl {

class Collider;
class RigidBody;
struct BulletWorld;
struct CastFilter;
class TriggerTracker;

// 32 bits, one per layer (Entity::layer).
using LayerMask = std::uint32_t;
constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
constexpr LayerMask LayerBit(int layer) {
  return 1u << (layer & 31);
}

enum class TriggerHits { kIgnore, kCollide };

class PhysicsWorld : public EngineModule {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  static PhysicsWorld& Of(Engine& engine) { return engine.Module<PhysicsWorld>(); }
  // The current Engine's.
  static PhysicsWorld& Current() { return Of(Engine::Get()); }

  glm::vec3 gravity() const { return gravity_; }
  void SetGravity(glm::vec3 metres_per_second2);  // default (0, -9.81, 0)

  // --- casts; `direction` need not be unit length (zero hits nothing) ---
  std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float max_distance,
                                    LayerMask mask = kAllLayers,
                                    TriggerHits triggers = TriggerHits::kIgnore);
  std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float max_distance,
                                     LayerMask mask = kAllLayers,
                                     TriggerHits triggers = TriggerHits::kIgnore);
  std::optional<RaycastHit> SphereCast(glm::vec3 origin, float radius, glm::vec3 direction,
                                       float max_distance, LayerMask mask = kAllLayers,
                                       TriggerHits triggers = TriggerHits::kIgnore);
  std::vector<RaycastHit> SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction,
                                        float max_distance, LayerMask mask = kAllLayers,
                                        TriggerHits triggers = TriggerHits::kIgnore);
  // The same into `hits` (emptied first): a caller that keeps the list casts
  // without allocating once it has grown.
  void SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction, float max_distance,
                     std::vector<RaycastHit>& hits, LayerMask mask = kAllLayers,
                     TriggerHits triggers = TriggerHits::kIgnore);
  // The sphere cast against one collider only, as SphereCastAll would report
  // it: nothing when the collider is not in this world or the mask or the
  // trigger rule leave it out. For a caller that knows which colliders it is
  // after (the crosshair's tracked enemy): no look through the whole world.
  std::optional<RaycastHit> SphereCastAgainst(const Collider& target, glm::vec3 origin,
                                              float radius, glm::vec3 direction, float max_distance,
                                              LayerMask mask = kAllLayers,
                                              TriggerHits triggers = TriggerHits::kIgnore);
  // Colliders (solid, plus triggers if asked) overlapping a sphere, in
  // creation order.
  std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius, LayerMask mask = kAllLayers,
                                       TriggerHits triggers = TriggerHits::kIgnore);

  // --- what navigation and tools read ---
  // Every collider in the world, in creation order.
  void ForEachCollider(const std::function<void(Collider&)>& visit);
  // Static solid colliders: not triggers, in the world, without a rigid body;
  // in creation order. Their world shapes: Collider::worldShape().
  void ForEachStaticCollider(const std::function<void(Collider&)>& visit);
  std::size_t colliderCount() const { return colliders_.size(); }
  // Puts every moved collider and body where its transform now is; casts and
  // steps do this themselves.
  void SyncTransforms();
  // The underlying world (bench/ compares against it directly). Casts look at
  // collision filter groups kStaticGroup, kTriggerGroup and kProxyGroup.
  btDiscreteDynamicsWorld& bulletWorld();
  static constexpr int kStaticGroup = 1 << 6;   // solid, not simulated
  static constexpr int kTriggerGroup = 1 << 7;  // triggers
  static constexpr int kProxyGroup = 1 << 8;    // colliders of moving bodies
  static constexpr int kBodyGroup = 1 << 9;     // the moving bodies' simulated side

  // --- EngineModule: one physics step of `step` seconds ---
  void RunStage(double step) override;

  // --- for Collider and RigidBody ---
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void ColliderChanged(Collider& collider);
  void Add(RigidBody& body);
  void Remove(RigidBody& body);
  void BodyChanged(RigidBody& body);
  // Makes pending collider and body changes on the physics side now.
  void ApplyChanges() { Refresh(); }

 private:
  void Refresh();
  // Marks the transforms at or above every collider and body in play.
  void Remark();
  void MarkCollider(Collider& collider);
  void MarkBody(RigidBody& body);
  int GroupOf(const Collider& collider) const;
  void Attach(Collider& collider);
  void RebuildCollider(Collider& collider);
  void RebuildBody(RigidBody& body);
  void SyncCollider(Collider& collider);
  void SyncBody(RigidBody& body);
  void WriteBack();
  void UpdateTriggers();
  CastFilter FilterFor(LayerMask mask, TriggerHits triggers) const;
  // Normalises the direction and cuts the distance; false for a cast that
  // can hit nothing.
  bool Prepare(glm::vec3& direction, float& max_distance);

  std::unique_ptr<BulletWorld> bullet_;
  std::unique_ptr<TriggerTracker> triggers_;
  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
  std::vector<Collider*> colliders_;  // in creation order
  std::vector<RigidBody*> bodies_;
  std::vector<Collider*> dirty_colliders_;
  std::vector<RigidBody*> dirty_bodies_;
  std::vector<std::pair<Collider*, Collider*>> overlaps_;  // scratch, per step
  std::vector<Collider*> found_;                           // scratch, per trigger
  std::uint64_t next_id_ = 1;
  std::uint64_t synced_writes_ = ~0ull;  // Transform::physicsWriteCount() when last synced
  // The marking of the transforms at or above the colliders and bodies in
  // play (see Transform::physicsWriteCount), and the hierarchy it was made on.
  std::uint64_t marking_ = 0;
  std::uint64_t marked_hierarchy_ = 0;
  bool remark_ = true;  // the colliders or bodies in play changed since the marking
};

}  // namespace sl
