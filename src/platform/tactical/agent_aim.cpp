/*
 * Swings the AI's own object, not necessarily the one this component sits on, towards aimPoint()
 * in LateUpdate, using the AI that Awake found on this object or a parent.
 */
#include "platform/tactical/agent_aim.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/engine.h"
#include "platform/tactical/agent_ai.h"

namespace sl {

SL_DEFINE_COMPONENT(AgentAim, Behaviour) {
  b.Field("turnSpeed", &AgentAim::turnSpeed);
}

void AgentAim::Awake() {
  for (Entity* e = &entity(); e && !ai_; e = e->parent()) ai_ = e->GetComponent<AgentAI>();
}

void AgentAim::LateUpdate() {
  if (!ai_ || !ai_->aiming()) return;
  Transform& t = ai_->transform();
  const glm::vec3 to = ai_->aimPoint() - t.position();
  if (to.x * to.x + to.z * to.z < 1e-6f) return;
  const float want = glm::degrees(std::atan2(to.x, to.z));
  const float have = t.eulerAngles().y;
  // Wraps to -180..180 so the agent turns the short way: want 170 and have -170 give 340, which
  // becomes -20.
  const float turn = std::remainder(want - have, 360.0f);
  const float step = std::max(0.0f, turnSpeed) * static_cast<float>(Engine::Get().time().deltaTime);
  if (std::abs(turn) < 1e-3f) return;
  t.SetEulerAngles(glm::vec3(0, have + std::clamp(turn, -step, step), 0));
}

}  // namespace sl
