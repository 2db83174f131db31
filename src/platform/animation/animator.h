#pragma once
// Runs an animator controller on its object. Animators advance in the
// animation stage of the frame by the frame's game time step × `speed` (so they stand still while
// the time scale is 0), and only while enabled on an object active in the hierarchy.
//
// Each step: a transition whose conditions hold (and whose exit time, if any,
// is reached) is taken: any-state transitions first, then the current state's,
// each list in declaration order; at most one transition per step. An
// exit-time transition whose exit point falls inside the step is taken at that
// point, and the rest of the step runs in the new state. Taking a transition
// resets the triggers its conditions test. Transitions are instant (there is no
// blending headless), and an any-state transition never re-enters the state
// the animator is in.
//
// Animation events whose time is passed during the step are sent, in time
// order, as messages to the animator's object (Entity::SendMessage; no receiver
// required), once per loop of a looping clip; an event at time 0 fires on
// entering its state. Delivery stops when a handler disables the animator,
// deactivates or destroys the object, or calls Play.
//
// A state with a pose (AnimatorPose) moves its object in the same stage, after
// the state's time has run: from where it stood on entering the state to the
// pose's end at the end of the clip's first play, then no more (so a body that
// has fallen is left alone).
//
// State and parameters survive disabling and deactivation; changing the
// controller starts over in its default state with its initial parameters.

#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/animation/animator_controller.h"
#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace sl {

class Animator : public Behaviour {
  SL_COMPONENT(Animator, Behaviour)

  AnimatorController* controller = nullptr;
  float speed = 1;  // multiplies the game time step

  void Awake() override;

  // Each returns false, changing nothing, when the controller has no parameter
  // of that name and type.
  bool SetBool(const std::string& name, bool value);
  bool SetTrigger(const std::string& name);
  bool ResetTrigger(const std::string& name);
  bool SetInteger(const std::string& name, int value);
  bool SetFloat(const std::string& name, float value);
  // A bool's value, or whether a trigger is set; false for an unknown name.
  bool GetBool(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // Enters the state at once, at its start (its events from time 0 fire on the
  // next step); false when the controller has no such state.
  bool Play(const std::string& state);

  // Empty, and 0, without a controller.
  const std::string& currentStateName() const;
  bool IsInState(std::string_view name) const { return currentStateName() == name; }
  const std::string& currentClipName() const;
  double currentClipLength() const;
  // Seconds of clip time since the state was entered.
  double stateTime() const;
  // stateTime in clip lengths; past 1 once a clip has played through (a
  // looping clip's loops count: 2.25 is a quarter into the third play).
  double normalizedTime() const;

  // The animation stage (AnimationSystem): `dt` seconds of game time.
  void Advance(double dt);

 private:
  struct Fired {
    const AnimationEvent* event;
    const AnimatorState* state;
  };
  // The controller field is set by reflection without a hook, so every entry
  // point catches up with it first.
  void Sync() const;
  void Enter(int state) const;
  const AnimatorState* State() const;
  double* Parameter(std::string_view name, AnimatorParameterType type) const;
  bool Holds(const AnimatorTransition& t) const;
  void Take(const AnimatorTransition& t);
  // Runs the current state for `amount` seconds of clip time, noting its events.
  void Run(double amount, std::vector<Fired>& fired);
  void Deliver(const std::vector<Fired>& fired);
  // Moves the current state's posed object to where its clip time puts it.
  void Pose();

  mutable const AnimatorController* bound_ = nullptr;
  mutable std::vector<double> values_;
  mutable int state_ = -1;
  mutable double time_ = 0;  // clip seconds since entering state_
  // True until the entered state has run once: its events at time 0 are due.
  mutable bool fresh_ = false;
  mutable unsigned entries_ = 0;  // counts state entries, to notice Play from a handler
  // The current state's posed object and its local placement on entering the
  // state; null once the pose is complete (or for a state without one).
  mutable Ref<Entity> posed_;
  mutable glm::vec3 posed_from_position_{0};
  mutable glm::quat posed_from_rotation_{1, 0, 0, 0};
};

}  // namespace sl
