#pragma once
// A bare DetourCrowd set up as the engine's navigation sets up its crowd
// (src/platform/navigation/navigation_system.cpp): its size for the number
// of agents, its largest radius, its avoidance settings, and the parameters
// it gives an agent of the default fields. The bare side of a benchmark does
// with it the library work our frame needs and nothing else.

#include <DetourCrowd.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/navigation/nav_mesh.h"

namespace bench {

// Room for `agents`: the next power of two, at least 64, as the engine makes
// it; agents up to 1 m across. Free it with dtFreeCrowd.
inline dtCrowd* MakeBareCrowd(const sl::NavMesh& mesh, std::size_t agents) {
  int capacity = 64;
  while (static_cast<std::size_t>(capacity) < agents) capacity *= 2;
  dtCrowd* crowd = dtAllocCrowd();
  crowd->init(capacity, 1.0f, &mesh.detour());
  dtObstacleAvoidanceParams avoid = *crowd->getObstacleAvoidanceParams(0);
  avoid.velBias = 0.5f;
  avoid.adaptiveDivs = 5;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 2;
  crowd->setObstacleAvoidanceParams(0, &avoid);
  return crowd;
}

// An agent of the default radius, height and acceleration at `speed`; a
// stopped one stands (no speed) and neither steers nor spreads out.
inline dtCrowdAgentParams BareAgentParams(float speed, bool stopped = false) {
  dtCrowdAgentParams p{};
  p.radius = 0.5f;
  p.height = 2;
  p.maxAcceleration = 8;
  p.maxSpeed = stopped ? 0 : speed;
  p.collisionQueryRange = p.radius * 12;
  p.pathOptimizationRange = p.radius * 30;
  p.separationWeight = 2;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  (stopped ? 0 : DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION);
  return p;
}

// m/s across the ground, over the agents `ids`.
inline double MeanSpeed(dtCrowd& crowd, const std::vector<int>& ids) {
  double sum = 0;
  for (int id : ids) {
    const float* v = crowd.getAgent(id)->vel;
    sum += std::sqrt(v[0] * v[0] + v[2] * v[2]);
  }
  return ids.empty() ? 0 : sum / static_cast<double>(ids.size());
}

// Other agents each of `ids` steers round (within its query range), as the
// crowd's last update found them: the density the crowd works at.
inline double MeanNeighbours(dtCrowd& crowd, const std::vector<int>& ids) {
  double sum = 0;
  for (int id : ids) sum += crowd.getAgent(id)->nneis;
  return ids.empty() ? 0 : sum / static_cast<double>(ids.size());
}

}  // namespace bench
