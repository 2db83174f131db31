#pragma once
// The weapon in the player's hand: on the object of a weapon's first-person
// model (a child of the Weapon), beside the Animator that plays its clips.
//
// It plays the controller's states by name: "Draw" each time the weapon comes
// into the hand (the weapon set activates the weapon in hand only), "Fire" on
// each of the weapon's shots (started again by the next), "Reload" when the
// player's reload activity starts, and "Idle" when it stops before the clip
// has ended (the controller's exit times lead Draw, Fire and Reload back to
// Idle otherwise). While the player zooms through a scope the model's
// renderers are off, and the ones it switched off come back after.
//
// The model is placed in the player's first-person view: its own local
// placement, as the template wrote it, is its rest pose in the view's space
// (a model authored in view space rests at the view's origin); on top of it
// come, each frame after the view has turned:
// - sway: the model lags the view's turn since the last frame (swayPerDegree
//   of it, at most swayMaxDegrees) and springs back with the time constant
//   swayReturnTime, turning about the pivot and shifting swayShift metres a
//   degree;
// - recoil: each shot kicks it back, up and muzzle up, and the kick wears off
//   over kickRecoverTime (easing out, so it settles softly);
// - bob: a figure-eight across and up (one loop per bobStride metres walked,
//   two dips a loop, one a step) of bobAmplitude at bobFullSpeed of the
//   player's horizontal speed and less below, fading in and out over
//   bobFadeTime; none standing still.
// Without a first-person camera under the player it is placed in its parent's
// space instead. Headless the offsets are worked out all the same (a few
// vector operations a frame), so they can be checked.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

#include "platform/animation/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/fps/first_person_camera.h"
#include "platform/fps/player_events.h"
#include "platform/fps/weapon.h"
#include "platform/render/renderer.h"

namespace sl {

class WeaponViewModel : public Behaviour {
  SL_COMPONENT(WeaponViewModel, Behaviour)
  // The states it plays.
  static constexpr const char* kDraw = "Draw";
  static constexpr const char* kIdle = "Idle";
  static constexpr const char* kFire = "Fire";
  static constexpr const char* kReload = "Reload";

  // Metres in the view's space: what sway and the kick turn the model about
  // (the grip of a model at rest in the lower right).
  glm::vec3 pivot{0.15f, -0.2f, 0.35f};

  float swayPerDegree = 0.2f;   // degrees of lag per degree the view turns
  float swayMaxDegrees = 5;     // on each axis
  float swayReturnTime = 0.1f;  // seconds
  float swayShift = 0.002f;     // metres per degree of lag

  float kickBack = 0.03f;         // metres towards the camera
  float kickUp = 0.008f;          // metres
  float kickDegrees = 4;          // muzzle up
  float kickRecoverTime = 0.15f;  // seconds

  glm::vec2 bobAmplitude{0.012f, 0.006f};  // metres across and up, at full speed
  float bobFullSpeed = 4;                  // metres per second
  float bobStride = 2;                     // metres walked per figure-eight
  float bobFadeTime = 0.25f;               // seconds from still to full bob and back

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void LateUpdate() override;

  // The offsets as of the last frame, in the view's space.
  // Degrees: x pitch (down positive), y yaw (right positive).
  glm::vec2 sway() const { return sway_; }
  // 1 at a shot, falling to 0 over kickRecoverTime.
  float kick() const;
  // Metres: x across, y up.
  glm::vec2 bob() const;
  // All of them together: where the model stands and how it is turned
  // relative to its rest pose.
  glm::vec3 offsetPosition() const { return offset_position_; }
  glm::quat offsetRotation() const { return offset_rotation_; }
  // The model's renderers are off for the zoom.
  bool hidden() const { return hidden_; }

 private:
  void Subscribe();
  void Unsubscribe();
  void Play(const char* state);
  void OnShot();
  void OnReloadStart();
  void OnReloadStop();
  void SetHidden(bool hidden);
  // Takes the frame's turn and walk into the sway and the bob, `dt` seconds of game time.
  void Advance(double dt);
  void Place();

  Ref<Animator> animator_;
  Ref<Weapon> weapon_;
  Ref<PlayerEvents> events_;
  Ref<FirstPersonCamera> view_;
  CallbackList<void()>::Id shot_ = 0, reload_start_ = 0, reload_stop_ = 0, zoom_start_ = 0,
                           zoom_stop_ = 0;
  // The renderers the zoom switched off.
  std::vector<Ref<Renderer>> hid_;
  bool hidden_ = false;

  glm::vec3 rest_position_{0};
  glm::quat rest_rotation_{1, 0, 0, 0};

  // The view's angles and the player's place at the last frame; a frame
  // without them (the first after the model comes into the hand) turns and
  // walks nothing.
  bool have_last_ = false;
  glm::vec2 last_angles_{0};
  glm::vec3 last_player_{0};

  glm::vec2 sway_{0};
  double kick_at_ = -1;  // game time of the last shot; -1 before any
  double kick_now_ = 0;  // game time of the last frame
  float bob_weight_ = 0;
  float bob_phase_ = 0;  // radians
  glm::vec3 offset_position_{0};
  glm::quat offset_rotation_{1, 0, 0, 0};
};

}  // namespace sl
