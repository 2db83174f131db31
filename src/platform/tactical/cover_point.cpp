/*
 * Lists a hiding place in the tactical map while it is enabled and lends it to one agent at a
 * time. Claim goes through FreeFor, which checks the holder's state afresh, so a dead or disabled
 * holder loses the point without calling Release.
 */
#include "platform/tactical/cover_point.h"

#include <glm/geometric.hpp>

#include "platform/core/engine.h"
#include "platform/tactical/agent_ai.h"
#include "platform/tactical/tactical_map.h"

namespace sl {

SL_DEFINE_COMPONENT(CoverPoint, Behaviour) {
  b.Field("crouchHeight", &CoverPoint::crouchHeight);
}

void CoverPoint::OnEnable() {
  TacticalMap::Current().Add(*this);
}

void CoverPoint::OnDisable() {
  TacticalMap::Current().Remove(*this);
  holder_ = nullptr;
}

glm::vec3 CoverPoint::position() const {
  return transform().position();
}

glm::vec3 CoverPoint::facing() const {
  glm::vec3 f = transform().forward();
  f.y = 0;
  const float l = glm::length(f);
  // A forward axis pointing straight up or down leaves no horizontal part to normalise, so +z
  // stands in.
  return l > 1e-6f ? f / l : glm::vec3(0, 0, 1);
}

glm::vec3 CoverPoint::crouchPoint() const {
  return position() + glm::vec3(0, crouchHeight, 0);
}

bool CoverPoint::FreeFor(const AgentAI& agent) const {
  const AgentAI* h = holder_.get();
  return !h || h == &agent || !h->alive() || !h->isActiveAndEnabled();
}

bool CoverPoint::Claim(AgentAI& agent) {
  if (!FreeFor(agent)) return false;
  holder_ = &agent;
  return true;
}

void CoverPoint::Release(const AgentAI& agent) {
  // An agent whose claim has passed to another cannot free the new holder's point.
  if (holder_.get() == &agent) holder_ = nullptr;
}

}  // namespace sl
