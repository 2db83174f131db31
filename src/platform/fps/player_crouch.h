#pragma once
// The crouch as the body takes it: while the player's crouch activity lasts,
// the first-person view sinks to crouchedEyeHeight and the body's box collider
// shrinks to crouchedBodyHeight with its foot where it was, so what flies over
// a crouched player's head misses it; when the crouch stops, both return to
// their standing values, those they had when the component woke. The view
// glides over transitionTime seconds of game time (standing still while time
// does); the collider changes at once. It needs the PlayerEvents on the same
// object.

#include <glm/vec3.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/fps/first_person_camera.h"
#include "platform/fps/player_events.h"
#include "platform/physics/box_collider.h"

namespace sl {

class PlayerCrouch : public Behaviour {
  SL_COMPONENT(PlayerCrouch, Behaviour)
  // The first-person camera under the player while unset.
  Ref<FirstPersonCamera> view;
  // The box on the player's own object while unset; none: only the view sinks.
  Ref<BoxCollider> body;
  float crouchedEyeHeight = 1.0f;   // metres of the view over the player's origin [Limits: >= 0]
  float crouchedBodyHeight = 1.1f;  // metres [Limits: > 0]
  float transitionTime = 0.15f;     // seconds of game time [Limits: >= 0]

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  bool crouched() const { return crouched_; }
  float standingEyeHeight() const { return standing_eye_; }

 private:
  void Crouch(bool down);
  void PlaceView(float height);

  Ref<PlayerEvents> events_;
  CallbackList<void()>::Id start_hook_ = 0, stop_hook_ = 0;
  bool crouched_ = false;
  float standing_eye_ = 0;
  glm::vec3 standing_size_{1}, standing_center_{0};
};

}  // namespace sl
