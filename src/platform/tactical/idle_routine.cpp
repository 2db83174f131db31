/*
 * Moves an agent that has no fight, one step per call, through flags and a timer kept on the
 * AgentAI itself. A led squad member only follows its formation point. Any other alternates
 * between walking and waiting: reaching a goal starts the wait, and the end of the wait asks
 * NextStop for a new goal according to the idle behaviour.
 */
#include "platform/tactical/idle_routine.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/core/engine.h"
#include "platform/navigation/navigation_system.h"
#include "platform/tactical/agent_ai.h"
#include "platform/tactical/patrol_route.h"
#include "platform/tactical/squad_captain.h"
#include "platform/tactical/squad_follower.h"
#include "platform/tactical/tactical_map.h"

namespace sl {

glm::vec3 IdleRoutine::RandomPointNear(glm::vec3 centre, float radius) {
  Random& random = Engine::Get().random();
  const float angle = random.Range(0.0f, glm::two_pi<float>());
  // The square root spreads points evenly over the disc instead of crowding the centre: a draw of
  // 0.25 gives half the radius, and that inner disc holds a quarter of the area.
  const float r = radius * std::sqrt(random.Range(0.0f, 1.0f));
  const glm::vec3 p = centre + glm::vec3(std::cos(angle) * r, 0, std::sin(angle) * r);
  if (auto snapped = NavigationSystem::Current().NearestPoint(p)) return snapped->position;
  return centre;
}

// The chosen route is stored on the agent, so the search runs only while none is set. A stored
// route that is disabled or has no waypoints gives null but is not replaced.
PatrolRoute* IdleRoutine::Route(AgentAI& ai) {
  if (!ai.patrolRoute) {
    // The route whose nearest waypoint is nearest to the agent.
    const glm::vec3 here = ai.transform().position();
    float best = 0;
    for (PatrolRoute* r : TacticalMap::Current().routes()) {
      if (r->waypointCount() == 0) continue;
      const float d = glm::distance(here, r->waypoint(r->NearestWaypoint(here)));
      if (!ai.patrolRoute || d < best) {
        ai.patrolRoute = r;
        best = d;
      }
    }
  }
  PatrolRoute* route = ai.patrolRoute.get();
  return route && route->isActiveAndEnabled() && route->waypointCount() > 0 ? route : nullptr;
}

glm::vec3 IdleRoutine::NextStop(AgentAI& ai) {
  switch (ai.idleBehaviour) {
    case IdleBehaviour::kPatrol:
      if (PatrolRoute* route = Route(ai)) {
        // It joins the route at the waypoint nearest to it, then walks it in order.
        if (!ai.route_started_) {
          ai.waypoint_ = route->NearestWaypoint(ai.transform().position());
          ai.route_started_ = true;
        } else {
          // Route has already ruled out an empty route, so the modulo is never by zero; with 3
          // waypoints, 2 is followed by 0.
          ai.waypoint_ = (ai.waypoint_ + 1) % route->waypointCount();
        }
        return route->waypoint(ai.waypoint_);
      }
      return RandomPointNear(ai.home_, ai.wanderRadius);
    case IdleBehaviour::kSearch: {
      glm::vec3 centre = ai.home_;
      // A known threat place comes before the target's present position, and home serves when
      // there is neither.
      if (ai.knows_threat_)
        centre = ai.threat_;
      else if (Entity* t = ai.targetObject())
        centre = t->transform().position();
      return RandomPointNear(centre, ai.searchRadius);
    }
    case IdleBehaviour::kWander:
      break;
  }
  return RandomPointNear(ai.home_, ai.wanderRadius);
}

void IdleRoutine::Step(AgentAI& ai, double now) {
  if (ai.follower_) {
    if (SquadCaptain* captain = ai.follower_->captain()) {
      ai.MoveTo(captain->FormationPoint(*ai.follower_), false, now);
      // Following a captain is not a walk to a stop, so if the captain is lost the formation point
      // is not mistaken for one that earns a wait.
      ai.idle_moving_ = false;
      return;
    }
  }
  if (ai.idle_moving_ && !ai.ReachedGoal()) return;
  if (ai.idle_moving_) {
    ai.idle_moving_ = false;
    ai.idle_waiting_ = true;
    ai.idle_wait_until_ = now + ai.idleWait;
    ai.Halt();
  }
  // With idleWait at 0 this does not hold the agent, and it sets off for the next stop in the same
  // step it arrived.
  if (ai.idle_waiting_ && now < ai.idle_wait_until_) return;
  ai.idle_waiting_ = false;
  ai.idle_moving_ = true;
  ai.MoveTo(NextStop(ai), false, now);
}

}  // namespace sl
