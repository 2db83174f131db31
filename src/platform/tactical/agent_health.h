#pragma once
// An agent's health: the framework's damage handler (the "Damage" message
// with one real, or a direct call from bullets and explosions, also through
// the agent's hit boxes), with the package's death check and kill step in
// place of the framework's death.
//
// Death runs once per agent: however many hits land in the frame it dies in
// (a shotgun's pellets, several explosions), later ones find it dead and do
// nothing, and a second "Die" is ignored. The death steps (OnDeath) are a hook:
// the package's own are the kill step, the AI kill step and switching health
// off; a game's class derives and adds its rules around them.

#include <vector>

#include "platform/animation/animator.h"
#include "platform/core/class_builder.h"
#include "platform/fps/damage_handler.h"
#include "platform/physics/rigid_body.h"

namespace sl {

class AgentAI;
class AgentAim;
class AgentAnimation;
class AgentGun;

class AgentHealth : public DamageHandler {
  SL_COMPONENT(AgentHealth, DamageHandler)
  // The body that falls and stays after the agent is removed (its model);
  // null when the agent's own object is all there is.
  Ref<Entity> body;
  // Rigid bodies of the body's bones, kinematic while the agent lives; death
  // lets them fall. Empty: the body plays its fall animation instead.
  std::vector<Ref<RigidBody>> ragdoll;

  void Awake() override;

  // Health as a spawner sets it: the maximum rises with it, so the first hits
  // are not cut back to an older maximum.
  void SetHealth(float value);

  // The death check, once per agent; see the class comment.
  void Die() final;
  bool deathStarted() const { return death_started_; }

  // The package's kill step: the body falls (ragdoll or fall animation) and
  // the agent's aiming, animation and gun components are switched off. Once.
  void KillBody();

  AgentAI* ai() const { return ai_.get(); }
  // The animator of the agent's body: the animation component's, else the
  // first in the agent's tree; null when there is none.
  Animator* animator() const;

 protected:
  // The death steps, run once by Die. The package's: KillBody, the death
  // sound, the AI kill step (when there is an AI base), then health off.
  virtual void OnDeath();

 private:
  Ref<AgentAI> ai_;
  Ref<AgentAim> aim_;
  Ref<AgentAnimation> animation_;
  Ref<AgentGun> gun_;
  bool death_started_ = false;
  bool body_killed_ = false;
};

}  // namespace sl
