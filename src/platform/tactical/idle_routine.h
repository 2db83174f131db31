#pragma once
// What an agent that knows of no target does, one frame at a time (see
// AgentAI): a squad member keeps its place in its captain's formation; any
// other walks from stop to stop, waiting idleWait seconds at each: along its
// patrol route (patrol; it wanders when there is no route), to random points
// round the threat's last place or, before it ever knew one, round its target
// (search), or round where it started (wander).

#include <glm/vec3.hpp>

namespace sl {

class AgentAI;
class PatrolRoute;

class IdleRoutine {
 public:
  static void Step(AgentAI& ai, double now);
  // A point on the navigation mesh within `radius` of `centre` (the centre
  // itself when the mesh has none near).
  static glm::vec3 RandomPointNear(glm::vec3 centre, float radius);

 private:
  static PatrolRoute* Route(AgentAI& ai);
  static glm::vec3 NextStop(AgentAI& ai);
};

}  // namespace sl
