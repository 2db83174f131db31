#pragma once
// A bullet an agent's gun fired: it flies along its forward axis, checking the
// stretch it covers each frame, and stops at the first thing it meets (its
// shooter passed through). Meeting the player hurts it through the player's
// damage handler. It removes itself when it stops or has flown maxDistance.

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace sl {

class AgentBullet : public Behaviour {
  SL_COMPONENT(AgentBullet, Behaviour)
  float speed = 120;       // m/s [Limits: > 0]
  float damage = 5;        // set by the gun [Limits: >= 0]
  float maxDistance = 80;  // m, set by the gun [Limits: > 0]
  Ref<Entity> shooter;     // set by the gun

  void Update() override;
  float travelled() const { return travelled_; }
  bool stopped() const { return stopped_; }

 private:
  float travelled_ = 0;
  bool stopped_ = false;
};

}  // namespace sl
