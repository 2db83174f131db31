/*
 * Passes a component's lifecycle and requests on to the NavigationSystem, which owns the crowd and
 * does the steering. Awake finds the system, OnEnable and OnDisable put the agent on and off its
 * list of running agents, and the path and velocity getters look at the live crowd agent. Until
 * Awake has run, system_ is null: requests return false or do nothing, and those getters answer
 * false or zero.
 */
#include "platform/navigation/navigation_agent.h"

#include <DetourCrowd.h>

#include "platform/core/engine.h"
#include "platform/navigation/navigation_system.h"

namespace sl {

SL_DEFINE_COMPONENT(NavigationAgent, Behaviour) {
  b.Field("speed", &NavigationAgent::speed).AtLeast(0);
  b.Field("acceleration", &NavigationAgent::acceleration).AtLeast(0);
  b.Field("radius", &NavigationAgent::radius).Above(0);
  b.Field("height", &NavigationAgent::height).Above(0);
  b.Field("stoppingDistance", &NavigationAgent::stoppingDistance).AtLeast(0);
  b.Field("isStopped", &NavigationAgent::isStopped);
  b.Field("updateRotation", &NavigationAgent::updateRotation);
  b.Field("angularSpeed", &NavigationAgent::angularSpeed).AtLeast(0);
  b.Operation("SetDestination", &NavigationAgent::SetDestination);
  b.Operation("ResetPath", &NavigationAgent::ResetPath);
  b.Operation("Warp", &NavigationAgent::Warp);
}

// The system lists running agents by raw pointer, so this one must be off the list before its
// memory goes. Leave does nothing if OnDisable already ran.
NavigationAgent::~NavigationAgent() {
  // An Engine going away destroys its objects without disabling them first.
  if (system_) system_->Leave(*this);
}

void NavigationAgent::Awake() {
  system_ = &NavigationSystem::Of(Engine::Get());
}

// Join only lists the agent; it gets its crowd slot at the system's next Prepare, so isOnNavMesh
// is false until then.
void NavigationAgent::OnEnable() {
  system_->Join(*this);
}

void NavigationAgent::OnDisable() {
  system_->Leave(*this);
}

bool NavigationAgent::SetDestination(glm::vec3 target) {
  return system_ && system_->SetDestination(*this, target);
}

void NavigationAgent::ResetPath() {
  if (system_) system_->ResetPath(*this);
}

bool NavigationAgent::Warp(glm::vec3 position) {
  return system_ && system_->Warp(*this, position);
}

bool NavigationAgent::hasPath() const {
  const dtCrowdAgent* a = system_ ? system_->CrowdAgent(*this) : nullptr;
  return a && has_target_ && a->targetState == DT_CROWDAGENT_TARGET_VALID;
}

// A failed search makes both this and hasPath false, though has_target_ stays set.
bool NavigationAgent::pathPending() const {
  const dtCrowdAgent* a = system_ ? system_->CrowdAgent(*this) : nullptr;
  return a && has_target_ &&
         (a->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
          a->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
          a->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH);
}

float NavigationAgent::remainingDistance() const {
  return system_ ? system_->RemainingDistance(*this) : 0.0f;
}

glm::vec3 NavigationAgent::velocity() const {
  const dtCrowdAgent* a = system_ ? system_->CrowdAgent(*this) : nullptr;
  return a ? glm::vec3(a->vel[0], a->vel[1], a->vel[2]) : glm::vec3(0.0f);
}

// The crowd gives a slot even when it finds no mesh near the agent, so the state must be checked
// as well.
bool NavigationAgent::isOnNavMesh() const {
  const dtCrowdAgent* a = system_ ? system_->CrowdAgent(*this) : nullptr;
  return a && a->state != DT_CROWDAGENT_STATE_INVALID;
}

}  // namespace sl
