#pragma once
// Turns an engaged agent to face what it aims at, about the vertical, at a
// limited turn rate. It runs late in the frame, after the AI has decided and
// the navigation has moved the agent, so that the agents' sight lines of a
// frame are all cast before any of them turns.

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace sl {

class AgentAI;

class AgentAim : public Behaviour {
  SL_COMPONENT(AgentAim, Behaviour)
  float turnSpeed = 360;  // degrees per second [Limits: >= 0]

  void Awake() override;
  void LateUpdate() override;

 private:
  Ref<AgentAI> ai_;
};

}  // namespace sl
