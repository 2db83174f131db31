#pragma once
// The player's input component: the HUD sets its flags, and once a frame it
// turns them into tries on the player's activities, in this order: jump,
// crouch, attack, reload (a request used once), zoom. Nothing is tried while
// game time stands still or gameplay input is off. The game adds its own
// steps through the per-frame hook.
//
// After the activities the player walks by the walk stick (`move`, set by a
// HUD stick or the desktop's keys), along the view's heading, at walkSpeed
// for a full stick. Solid colliders not of the player's own tree stop the
// body (it slides along a wall), the feet follow the ground up and down by
// up to stepHeight a frame, and where no ground lies below the body keeps its
// height. Walking moves the player's transform, so trigger zones see the
// body as they see a `move`.

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/fps/first_person_camera.h"
#include "platform/fps/player_events.h"
#include "platform/physics/raycast_hit.h"

namespace sl {

class PlayerInput : public Behaviour {
  SL_COMPONENT(PlayerInput, Behaviour)
  bool isJump = false;
  bool isCrouch = false;
  bool isFire = false;
  bool isReload = false;  // cleared by the frame that tries it, whether or not it started
  bool isZoom = false;
  bool gameplayInputEnabled = true;
  // The walk stick: x to the right, y ahead, of the view's heading; a stick
  // longer than 1 walks as one of length 1.
  glm::vec2 move{0, 0};
  float walkSpeed = 4;       // metres per second at full stick [Limits: >= 0]
  float stepHeight = 0.45f;  // metres the feet climb or drop in a frame [Limits: >= 0]
  float bodyRadius = 0.3f;   // metres the body keeps from walls [Limits: > 0]
  // Found on the same object when created, unless set.
  Ref<PlayerEvents> player;
  // Whose heading the stick follows; the first-person camera under the
  // player's object while unset (and the object's own heading without one).
  Ref<FirstPersonCamera> view;

  void Awake() override;
  void Update() override;
  // One frame's steps; Update runs them unless time is stopped or input is off.
  void ApplyFlags();
  // One frame's walk of `seconds` of game time by the stick.
  void Walk(double seconds);

 protected:
  // The game's steps, after the framework's own, with the same skip rule.
  virtual void AfterInputSteps(PlayerEvents& /*player*/) {}

 private:
  // The ahead direction of the stick on the ground, unit length.
  glm::vec3 Heading() const;
  // How far the body may go from `from` along unit `direction`, up to
  // `distance`, and the wall's normal when one stops it.
  float Clearance(glm::vec3 from, glm::vec3 direction, float distance, glm::vec3* normal);
  bool OwnCollider(const RaycastHit& hit) const;

  std::vector<RaycastHit> hits_;  // kept so that a walking frame allocates nothing
};

}  // namespace sl
