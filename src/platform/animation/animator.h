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
//
// For drawing, the animator also keeps what a crossfade needs (playback()):
// on a transition with a duration, the state it left goes on playing its clip
// for that many seconds of the animator's time while the fade's progress runs
// from 0 to 1. This never touches the logic: states, times, events and poses
// run as above, and nothing of it is in the state hash. Play and a change of
// controller switch without a fade.

#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/animation/animator_controller.h"
#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace sl {

// What the drawing of an animated model needs from its animator.
struct AnimatorPlayback {
  const AnimatorState* state = nullptr;  // null without a controller
  double time = 0;                       // seconds of clip time in the state
  // The state the last transition left, while its crossfade lasts; null
  // otherwise.
  const AnimatorState* previous = nullptr;
  double previousTime = 0;
  // How far the crossfade has gone, 0 to 1; 1 when there is none.
  float fade = 1;
};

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

  // The current state and the crossfade from the state before it.
  AnimatorPlayback playback() const;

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
  // The crossfade's clock: `seconds` of the animator's time.
  void RunFade(double seconds);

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
  // The crossfade (drawing only): the state left, its clip time, and the
  // fade's length and time so far; previous_ is -1 when there is none.
  mutable int previous_ = -1;
  mutable double previous_time_ = 0;
  mutable double fade_length_ = 0;
  mutable double fade_time_ = 0;
};

}  // namespace sl
