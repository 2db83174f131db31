#pragma once
// Drives the animator of an agent's body from what the agent does, late in
// each frame: bools "Walk" (moving at walking pace), "Run" (moving faster),
// "Crouch" (hiding in cover) and "Aim" (in a fight), the trigger "Shoot" at
// each shot. "Die" is the trigger of the fall animation the kill step sets
// where no ragdoll is wired. Switched off, it leaves the animator as it was;
// the level's enemy-animation switch turns these components on and off.

#include <string_view>

#include "platform/animation/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace sl {

class AgentAI;
class NavigationAgent;

class AgentAnimation : public Behaviour {
  SL_COMPONENT(AgentAnimation, Behaviour)
  static constexpr std::string_view kWalk = "Walk";
  static constexpr std::string_view kRun = "Run";
  static constexpr std::string_view kCrouch = "Crouch";
  static constexpr std::string_view kAim = "Aim";
  static constexpr std::string_view kShoot = "Shoot";
  static constexpr std::string_view kDie = "Die";
  // Below this speed (m/s) the agent stands.
  static constexpr float kStandBelow = 0.1f;

  Ref<Animator> animator;  // the body's; the first in the agent's tree when unset

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  // The firing animation step of one shot; nothing while switched off.
  void Shot();

 private:
  void Write(std::string_view name, bool value, signed char& last);

  Ref<AgentAI> ai_;
  Ref<NavigationAgent> navigation_;
  // What was last written, -1 for not yet: a frame writes only what changed.
  signed char walk_ = -1, run_ = -1, crouch_ = -1, aim_ = -1;
};

}  // namespace sl
