/*
 * Translates the navigation agent's ground speed and the AI's state into animator bools late in
 * the frame, while Shot sets a trigger on demand. The bools pass through Write, which remembers
 * the last value of each to skip repeats.
 */
#include "platform/tactical/agent_animation.h"

#include <string>

#include <glm/geometric.hpp>

#include "platform/navigation/navigation_agent.h"
#include "platform/tactical/agent_ai.h"

namespace sl {

SL_DEFINE_COMPONENT(AgentAnimation, Behaviour) {
  b.Field("animator", &AgentAnimation::animator);
  b.Operation("Shot", &AgentAnimation::Shot);
}

void AgentAnimation::Awake() {
  for (Entity* e = &entity(); e && !ai_; e = e->parent()) ai_ = e->GetComponent<AgentAI>();
  if (ai_) navigation_ = ai_->entity().GetComponent<NavigationAgent>();
  if (!animator) animator = (ai_ ? ai_->entity() : entity()).GetComponentInChildren<Animator>(true);
}

void AgentAnimation::OnEnable() {
  // -1 equals neither false nor true, so the first LateUpdate after switching on writes all four
  // bools again.
  walk_ = run_ = crouch_ = aim_ = -1;
}

void AgentAnimation::Write(std::string_view name, bool value, signed char& last) {
  if (last == static_cast<signed char>(value)) return;
  animator->SetBool(std::string(name), value);
  last = static_cast<signed char>(value);
}

void AgentAnimation::LateUpdate() {
  if (!animator || !ai_) return;
  float speed = 0;
  if (navigation_ && navigation_->isActiveAndEnabled()) {
    const glm::vec3 v = navigation_->velocity();
    speed = glm::length(glm::vec2(v.x, v.z));
  }
  const bool moving = speed > kStandBelow;
  // The limit lies midway: speeds 1.8 and 4.5 give 3.15 m/s, so 3 walks and 4 runs.
  const bool running = moving && speed > (ai_->walkSpeed + ai_->runSpeed) * 0.5f;
  Write(kWalk, moving && !running, walk_);
  Write(kRun, running, run_);
  Write(kCrouch, ai_->crouched(), crouch_);
  Write(kAim, ai_->engaged(), aim_);
}

void AgentAnimation::Shot() {
  if (isActiveAndEnabled() && animator) animator->SetTrigger(std::string(kShoot));
}

}  // namespace sl
