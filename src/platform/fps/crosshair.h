#pragma once
// The crosshair and its aim tracking. Each frame, in this order:
//
// 1. Unless the player is interacting or dead: a ray from the camera along
//    its view. When the first solid collider it meets is on enemyLayers (so
//    no collider outside them lies between the camera and it), the enemy it
//    belongs to (the nearest object, from the hit collider's upwards, with a
//    damage handler; else the collider's own object) becomes the tracked enemy.
// 2. The crosshair drifts at driftSpeed towards the tracked enemy (the middle
//    of the collider the ray last hit, moving with it) while assistedTargeting is on,
//    back to the centre of the view while none is tracked or assistance is off.
// 3. Tracking test: with a tracked enemy, not interacting and not dead, a
//    sphere of trackingRadius is swept from the camera along its view as far
//    as TrackingReach() (a reach of 0 sweeps nothing) against enemyLayers;
//    every hit on the tracked enemy (its object or one under it; one per
//    collider, a start overlap included) sets the frame's tracking flag and
//    calls OnEnemyInReach(). Only the enemy's own colliders are swept.
// 4. While tracking, the crosshair renderer shows enemyCrosshairTexture (when
//    one is set) and the frame ends there.
// 5. Otherwise OnNoEnemyInReach() runs and the tracked enemy is forgotten;
//    the renderer gets back the texture it showed before the enemy texture,
//    unless something else changed it meanwhile.
//
// The game derives to give the reach per weapon and to fire by itself.

#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/fps/first_person_camera.h"
#include "platform/fps/player_events.h"
#include "platform/physics/physics_world.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"

namespace sl {

class Crosshair : public Behaviour {
  SL_COMPONENT(Crosshair, Behaviour)
  // The local player (PlayerEvents::Local()) while unset.
  Ref<PlayerEvents> player;
  // The first-person camera under the player's object while unset.
  Ref<FirstPersonCamera> camera;
  LayerMask enemyLayers = 0;
  float trackingRadius = 0.5f;  // metres [Limits: >= 0]
  float maxDistance = 1000;     // metres the first ray looks, and the default reach [Limits: > 0]
  float driftSpeed = 30;        // degrees of view per second of game time [Limits: >= 0]
  bool assistedTargeting = false;
  Texture* enemyCrosshairTexture = nullptr;
  Ref<Renderer> crosshairRenderer;  // the mesh crosshair; may be unset
  // Set while the player uses something (a door, a bomb): nothing is tracked.
  bool interacting = false;

  void Update() override;

  PlayerEvents* watched() const;
  FirstPersonCamera* aimCamera() const;
  Entity* trackedEnemy() const { return tracked_.get(); }
  // This frame's tracking flag.
  bool tracking() const { return tracking_; }
  // Degrees off the view's centre: x to the right, y upwards.
  glm::vec2 screenOffset() const { return offset_; }

 protected:
  // Metres the tracking sweep reaches; maxDistance unless overridden.
  virtual float TrackingReach() const { return maxDistance; }
  // Once per sweep hit on the tracked enemy. Does nothing unless overridden.
  virtual void OnEnemyInReach() {}
  // A frame that ends without tracking. Does nothing unless overridden.
  virtual void OnNoEnemyInReach() {}

 private:
  bool Blocked() const;
  void FindEnemy(glm::vec3 from, glm::vec3 forward);
  bool Sweep(glm::vec3 from, glm::vec3 forward);
  void Drift(const Transform& view);
  void ShowEnemyTexture();
  void RestoreTexture();

  Ref<Entity> tracked_;
  glm::vec3 aim_point_{0};  // in the tracked enemy's own space
  bool tracking_ = false;
  glm::vec2 offset_{0, 0};
  Texture* restore_ = nullptr;  // what the renderer showed before the enemy texture
  bool showing_enemy_ = false;
  // The tracked enemy's colliders, kept so that a frame's sweep allocates nothing.
  std::vector<const Collider*> enemy_colliders_;
};

}  // namespace sl
