#pragma once
// An animator controller: the state machine an Animator runs. Declared in the
// content's asset manifest under "AnimatorController" (the format is in
// animator_controller_reader.h): parameters, states (each plays one clip of a given length, once or
// looping, with animation events at times in the clip) and transitions between states, from one
// state or from any state, on conditions and an optional exit time. The logic knows a clip by its
// name and length alone; the window build draws the clip of that name from the model the animator
// drives (platform/animation/model_pose.h), whose duration the content check holds to the length.
// A state may also carry one motion of an object (AnimatorPose), such as a body's fall, which plays
// headless too.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/core/asset.h"
#include "platform/core/value.h"

namespace sl {

enum class AnimatorParameterType { kBool, kTrigger, kInt, kFloat };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::kBool;
  // Bools and triggers hold 0 or 1; integers hold whole numbers.
  double initial = 0;
};

enum class ConditionTest { kIsTrue, kIsFalse, kTriggerSet, kGreater, kLess, kEquals, kNotEquals };

struct AnimatorCondition {
  int parameter = 0;  // index into the controller's parameters
  ConditionTest test = ConditionTest::kIsTrue;
  double threshold = 0;  // for the comparisons
};

struct AnimatorTransition {
  int target = 0;  // index into the controller's states
  std::vector<AnimatorCondition> conditions;
  // In clip lengths since the source state was entered (1 = the end of its
  // first play); the transition is possible from then on. Never on any-state
  // transitions.
  std::optional<double> exitTime;
  // Seconds over which the drawing crossfades from the source state's clip
  // to the target's. Drawing only: the state machine changes state at once.
  double duration = kDefaultDuration;  // [Limits: >= 0]
  static constexpr double kDefaultDuration = 0.15;
};

struct AnimationEvent {
  double time = 0;  // seconds into the clip [Limits: 0 to the clip's length]
  std::string operation;
  Value argument;  // none, or one bool, integer, real or text
};

// What a state's clip does to an object, for clips whose motion matters to
// play (a body that falls when it dies, so it no longer stands like the
// living): over the clip's first play, gathering speed as a fall does, the
// object at `path` goes from its local placement on entering the state to
// that placement turned by `rotation` about its own origin and axes and moved
// by `offset` in its parent's space; there it stays, in the state and after.
// An object the path does not name (it is looked up on entering) is moved by
// no one.
struct AnimatorPose {
  std::string path;       // below the animator's object, names joined by '/'; empty: that object
  glm::vec3 rotation{0};  // Euler degrees
  glm::vec3 offset{0};    // metres
};

struct AnimatorState {
  std::string name;
  std::string clip;
  double length = 1;  // seconds [Limits: > 0]
  bool loop = false;
  double speed = 1;                    // multiplies the animator's time step [Limits: >= 0]
  std::vector<AnimationEvent> events;  // in time order, ties in declaration order
  std::vector<AnimatorTransition> transitions;  // tried in declaration order
  std::optional<AnimatorPose> pose;
};

class AnimatorController : public Asset {
 public:
  static constexpr std::string_view kKind = "AnimatorController";

  AnimatorController(std::string name, std::vector<AnimatorParameter> parameters,
                     std::vector<AnimatorState> states,
                     std::vector<AnimatorTransition> any_state_transitions, int default_state);
  // Builds one from its manifest properties; throws std::runtime_error
  // "PLACE: REASON" (the place inside the properties) when they are wrong.
  static std::unique_ptr<AnimatorController> FromJson(const std::string& name,
                                                      const nlohmann::json& props);
  // The asset kind's declaration (FromJson as an Asset).
  static std::unique_ptr<Asset> Declare(const std::string& name, const nlohmann::json& props);

  std::string_view kind() const override { return kKind; }

  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorState>& states() const { return states_; }
  // Tried before the current state's own transitions.
  const std::vector<AnimatorTransition>& anyStateTransitions() const { return any_state_; }
  int defaultState() const { return default_state_; }
  // -1 when there is none of that name.
  int FindState(std::string_view name) const;
  int FindParameter(std::string_view name) const;

 private:
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> any_state_;
  int default_state_;
};

}  // namespace sl
