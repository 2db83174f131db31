#include "platform/tactical/agent_ai.h"

#include <glm/geometric.hpp>

#include "platform/core/engine.h"
#include "platform/navigation/navigation_agent.h"
#include "platform/tactical/agent_gun.h"
#include "platform/tactical/agent_health.h"
#include "platform/tactical/agent_perception.h"
#include "platform/tactical/berserker_combat.h"
#include "platform/tactical/cover_point.h"
#include "platform/tactical/idle_routine.h"
#include "platform/tactical/patrol_route.h"
#include "platform/tactical/squad_captain.h"
#include "platform/tactical/squad_follower.h"
#include "platform/tactical/tactical_combat.h"

namespace sl {
namespace {

// A goal this near the last one given is not worth a new path (m), unless
// the last was given this long ago (s).
constexpr float kRepathDistance = 0.5f;
constexpr double kRepathSeconds = 1;

float Flat(glm::vec3 a, glm::vec3 b) {
  return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

bool IsUnder(const Entity* e, const Entity* root) {
  for (; e; e = e->parent())
    if (e == root) return true;
  return false;
}

}  // namespace

SL_DEFINE_COMPONENT(AgentAI, Behaviour) {
  b.Field("aiType", &AgentAI::aiType);
  b.Field("idleBehaviour", &AgentAI::idleBehaviour);
  b.Field("target", &AgentAI::target);
  b.Field("walkSpeed", &AgentAI::walkSpeed);
  b.Field("runSpeed", &AgentAI::runSpeed);
  b.Field("attackRange", &AgentAI::attackRange);
  b.Field("closeDistance", &AgentAI::closeDistance);
  b.Field("forgetTime", &AgentAI::forgetTime);
  b.Field("coverSearchRadius", &AgentAI::coverSearchRadius);
  b.Field("hideTime", &AgentAI::hideTime);
  b.Field("peekTime", &AgentAI::peekTime);
  b.Field("flankCheckInterval", &AgentAI::flankCheckInterval);
  b.Field("searchRadius", &AgentAI::searchRadius);
  b.Field("wanderRadius", &AgentAI::wanderRadius);
  b.Field("idleWait", &AgentAI::idleWait);
  b.Field("patrolRoute", &AgentAI::patrolRoute);
  b.Field("bodyRemovalDelay", &AgentAI::bodyRemovalDelay);
  b.Operation("Kill", &AgentAI::Kill);
}

void AgentAI::Awake() {
  perception_ = entity().GetComponent<AgentPerception>();
  navigation_ = entity().GetComponent<NavigationAgent>();
  gun_ = entity().GetComponentInChildren<AgentGun>(true);
  health_ = entity().GetComponent<AgentHealth>();
  follower_ = entity().GetComponent<SquadFollower>();
  captain_ = entity().GetComponent<SquadCaptain>();
}

void AgentAI::Start() {
  // Squad parts may be added after the agent woke.
  if (!follower_) follower_ = entity().GetComponent<SquadFollower>();
  if (!captain_) captain_ = entity().GetComponent<SquadCaptain>();
  home_ = transform().position();
  threat_ = home_;
  if (!target) target = Engine::Get().FindWithTag("Player");
}

void AgentAI::OnDisable() {
  LeaveCover();
}

SquadOrder AgentAI::order() const {
  return follower_ ? follower_->order() : SquadOrder::kNone;
}

glm::vec3 AgentAI::aimPoint() const {
  if (sees_ && target && perception_) return perception_->AimPointOf(*target);
  const float height = perception_ ? perception_->targetHeight : 1.4f;
  return threat_ + glm::vec3(0, height, 0);
}

void AgentAI::Update() {
  if (dead()) return;
  const double now = Engine::Get().time().time;
  Sense(now);
  fire_ = false;
  crouch_ = false;
  if (engaged()) {
    if (!FollowOrder()) {
      if (aiType == AIType::kBerserker)
        BerserkerCombat::Step(*this, now);
      else
        TacticalCombat::Step(*this, now);
    }
  } else {
    IdleRoutine::Step(*this, now);
  }
  // Engaged agents face their threat (AgentAim), not where they walk.
  if (navigation_) navigation_->updateRotation = !engaged();
  if (fire_) Fire();
}

void AgentAI::Sense(double now) {
  if (!perception_) return;
  Entity* t = target.get();
  sees_ = t && t->activeInHierarchy() && perception_->CanSee(*t);
  if (sees_) {
    threat_ = t->transform().position();
    last_contact_ = now;
    Engage(now);
  }
  // Listened to every frame, so that each noise is heard once.
  if (auto heard = perception_->Listen(); heard && !sees_) {
    threat_ = *heard;
    last_contact_ = now;
    Engage(now);
  }
  if (engaged() && now - last_contact_ > forgetTime) Disengage();
}

void AgentAI::Alert(glm::vec3 threat) {
  if (dead()) return;
  const double now = Engine::Get().time().time;
  if (!sees_) threat_ = threat;
  last_contact_ = now;
  Engage(now);
}

void AgentAI::Engage(double now) {
  knows_threat_ = true;
  if (phase_ != Phase::kIdle) return;
  phase_ = Phase::kEngaged;
  cover_phase_ = CoverPhase::kNone;
  next_cover_search_ = now;
  idle_moving_ = idle_waiting_ = false;
}

void AgentAI::Disengage() {
  phase_ = Phase::kIdle;
  LeaveCover();
  if (follower_) follower_->Clear();
  // Its idle walk starts afresh from here (a search starts at the threat's last place).
  idle_moving_ = idle_waiting_ = false;
}

bool AgentAI::FollowOrder() {
  if (!follower_) return false;
  switch (follower_->order()) {
    case SquadOrder::kNone:
      return false;
    case SquadOrder::kFlank: {
      const glm::vec3 point = follower_->orderPoint();
      if (Near(point)) {
        follower_->Clear();  // there: from now on it fights on its own
        return false;
      }
      LeaveCover();
      MoveTo(point, true, Engine::Get().time().time);
      fire_ = sees_;
      return true;
    }
    case SquadOrder::kSuppress:
      // Holds where it is (in its cover, if it has one) and keeps the threat's
      // head down, seen or not.
      Halt();
      fire_ = true;
      return true;
  }
  return false;
}

void AgentAI::Fire() {
  if (!gun_ || Flat(transform().position(), threat_) > attackRange) return;
  gun_->TryFire(aimPoint());
}

void AgentAI::MoveTo(glm::vec3 point, bool run, double now) {
  if (!navigation_) return;
  navigation_->speed = run ? runSpeed : walkSpeed;
  navigation_->isStopped = false;
  if (has_goal_ && glm::distance(point, goal_) < kRepathDistance &&
      now - goal_time_ < kRepathSeconds)
    return;
  goal_ = point;
  has_goal_ = true;
  goal_time_ = now;
  navigation_->SetDestination(point);
}

void AgentAI::Halt() {
  if (navigation_) navigation_->isStopped = true;
}

bool AgentAI::Near(glm::vec3 point) const {
  return Flat(transform().position(), point) < kArriveDistance;
}

bool AgentAI::ReachedGoal() const {
  if (!has_goal_ || !navigation_) return true;
  if (Near(navigation_->destination())) return true;
  // A path that ended (or never was) short of the goal: as far as it goes.
  return !navigation_->hasPath() && !navigation_->pathPending();
}

void AgentAI::LeaveCover() {
  if (CoverPoint* c = cover_.get()) c->Release(*this);
  cover_ = nullptr;
  cover_phase_ = CoverPhase::kNone;
}

void AgentAI::Kill() {
  if (!enabled() || dead()) return;
  phase_ = Phase::kDead;
  LeaveCover();
  sees_ = fire_ = crouch_ = false;
  if (follower_) follower_->Clear();
  if (navigation_) navigation_->SetEnabled(false);
  entity().SendMessage(kOnAIDeath.name);
  if (health_ && health_->body) {
    Entity& body = *health_->body;
    // The body outlives the agent's object, so it leaves it first.
    if (&body != &entity() && IsUnder(&body, &entity())) body.SetParent(nullptr, true);
    if (&body != &entity()) Engine::Get().Destroy(body, bodyRemovalDelay);
  }
  OnKilled();
  SetEnabled(false);
  Engine::Get().Destroy(entity());
}

}  // namespace sl
