#pragma once
// The AI base of an agent: what kind of fighter it is (AIType), what it does
// while it knows of no target (IdleBehaviour), and the frame's decisions.
//
// Each frame, on an agent that is alive: it looks for its target and listens
// (AgentPerception); sight or sound makes it engaged, with the target's last
// known place as the threat; forgetTime seconds without either send it back
// to its idle behaviour, searching from there. Engaged, a tactical agent takes
// the nearest free cover point that shelters it from the threat (a blocked
// line from the threat), crouches there facing it, stands to peek and fire
// in turns, and leaves for another cover point when a check finds the line
// open (flanked); a berserker runs at the threat, firing when it sees the
// target, and stops closeDistance from it. A squad member follows its
// captain's orders first (SquadFollower). Both move on the navigation mesh
// with the NavigationAgent on the same object and fire with the AgentGun in
// the agent's tree.
//
// The AI kill step (Kill) runs once, while the AI base is enabled, and is
// started by the agent's health when it dies.

#include <glm/vec3.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/tactical/ai_types.h"

namespace sl {

class AgentGun;
class AgentHealth;
class AgentPerception;
class CoverPoint;
class NavigationAgent;
class PatrolRoute;
class SquadFollower;
class SquadCaptain;

class AgentAI : public Behaviour {
  SL_COMPONENT(AgentAI, Behaviour)
  static constexpr OpName kOnAIDeath{"OnAIDeath"};
  // m on the ground within which a point counts as reached
  static constexpr float kArriveDistance = 0.75f;

  enum class Phase { kIdle, kEngaged, kDead };
  enum class CoverPhase { kNone, kMoving, kHiding, kPeeking };

  AIType aiType = AIType::kTactical;                     // [Limits: 0 or 1]
  IdleBehaviour idleBehaviour = IdleBehaviour::kPatrol;  // [Limits: 1 to 3]
  Ref<Entity> target;            // whom it fights; the object tagged "Player" when unset
  float walkSpeed = 1.8f;        // m/s while idle [Limits: >= 0]
  float runSpeed = 4.5f;         // m/s in a fight [Limits: >= 0]
  float attackRange = 35;        // m: fires only at a threat this near [Limits: >= 0]
  float closeDistance = 5;       // m: a berserker halts this near a target it sees [Limits: >= 0]
  float forgetTime = 8;          // s [Limits: >= 0]
  float coverSearchRadius = 15;  // m [Limits: >= 0]
  float hideTime = 1.5f;         // s crouched between peeks [Limits: >= 0]
  float peekTime = 1.2f;         // s standing to fire from cover [Limits: >= 0]
  float flankCheckInterval = 0.5f;  // s between checks that the cover still shelters [Limits: > 0]
  float searchRadius = 8;           // m round the place searched [Limits: >= 0]
  float wanderRadius = 10;          // m round where it started [Limits: >= 0]
  float idleWait = 1;               // s at each stop of an idle walk [Limits: >= 0]
  Ref<PatrolRoute> patrolRoute;     // the route nearest to the agent when unset
  float bodyRemovalDelay = 10;      // s the fallen body stays [Limits: >= 0]

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

  Phase phase() const { return phase_; }
  bool engaged() const { return phase_ == Phase::kEngaged; }
  bool dead() const { return phase_ == Phase::kDead; }
  // The target was in sight this frame.
  bool seesTarget() const { return sees_; }
  // Where the threat was last seen or heard.
  glm::vec3 threatPosition() const { return threat_; }
  bool aiming() const { return engaged(); }
  glm::vec3 aimPoint() const;
  bool crouched() const { return crouch_; }
  CoverPoint* cover() const { return cover_.get(); }
  CoverPhase coverPhase() const { return cover_phase_; }
  // Times it left a cover point because the threat could see it there.
  int timesFlanked() const { return flanked_; }
  SquadOrder order() const;

  Entity* targetObject() const { return target.get(); }
  AgentPerception* perception() const { return perception_.get(); }
  AgentGun* gun() const { return gun_.get(); }
  NavigationAgent* navigation() const { return navigation_.get(); }
  glm::vec3 home() const { return home_; }

  // Knows of a threat at `threat` from now (a squad mate's word, a sound).
  void Alert(glm::vec3 threat);
  // The AI kill step: ends its fighting and idling, sends "OnAIDeath" to its
  // object, leaves the body (AgentHealth::body) to be removed after
  // bodyRemovalDelay, runs OnKilled, and removes its own object at the end of
  // the frame. Once: it switches the AI base off.
  void Kill();

 protected:
  // A game's addition to the kill step, before the agent's object is removed.
  virtual void OnKilled() {}

 private:
  friend class TacticalCombat;
  friend class BerserkerCombat;
  friend class IdleRoutine;

  void Sense(double now);
  void Engage(double now);
  void Disengage();
  bool FollowOrder();
  void Fire();
  void MoveTo(glm::vec3 point, bool run, double now);
  void Halt();
  bool Near(glm::vec3 point) const;
  bool ReachedGoal() const;
  void LeaveCover();

  Ref<AgentPerception> perception_;
  Ref<NavigationAgent> navigation_;
  Ref<AgentGun> gun_;
  Ref<AgentHealth> health_;
  Ref<SquadFollower> follower_;
  Ref<SquadCaptain> captain_;
  Phase phase_ = Phase::kIdle;
  glm::vec3 home_{0.0f};
  glm::vec3 threat_{0.0f};
  bool knows_threat_ = false;  // has ever known where the threat was
  double last_contact_ = 0;
  bool sees_ = false;
  bool fire_ = false;
  bool crouch_ = false;
  // the navigation goal last given
  glm::vec3 goal_{0.0f};
  bool has_goal_ = false;
  double goal_time_ = 0;
  // cover
  Ref<CoverPoint> cover_;
  Ref<CoverPoint> left_cover_;  // the point it was last flanked at
  CoverPhase cover_phase_ = CoverPhase::kNone;
  double phase_until_ = 0;
  double next_flank_check_ = 0;
  double next_cover_search_ = 0;
  int flanked_ = 0;
  // idle walk
  bool idle_moving_ = false;
  bool idle_waiting_ = false;
  double idle_wait_until_ = 0;
  std::size_t waypoint_ = 0;
  bool route_started_ = false;
};

}  // namespace sl
