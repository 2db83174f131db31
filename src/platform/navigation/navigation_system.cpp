#include "platform/navigation/navigation_system.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "platform/core/entity.h"
#include "platform/core/transform.h"
#include "platform/navigation/collider_geometry.h"
#include "platform/navigation/nav_mesh_builder.h"
#include "platform/navigation/navigation_agent.h"

namespace sl {
namespace {

constexpr int kFirstCapacity = 64;
// The crowd looks for the mesh within 2 x 1.5 x 2 of this around an agent that
// joins, so an object up to 1.5 m above or below the mesh still lands on it.
constexpr float kMinCrowdRadius = 1.0f;
constexpr float kArrivalSlack = 0.05f;    // m: the crowd brakes into its goal, never quite there
constexpr float kMovedByHand = 1e-3f;     // m between the written and the found position
constexpr float kTurnBelowSpeed = 0.05f;  // m/s: slower than this, the facing holds
constexpr int kMaxCorners = 256;

constexpr unsigned char kMovingFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS |
                                       DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE |
                                       DT_CROWD_SEPARATION;
// A stopped agent neither steers nor spreads out; only overlap pushes it.
constexpr unsigned char kStoppedFlags =
    DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
// On the last stretch an agent heads straight in: avoidance keeps clear of the
// mesh's edges and separation of the agents standing round, and with the
// crowd's braking either stalls it short of a goal beside them. Overlap is
// still pushed apart.
constexpr unsigned char kApproachFlags =
    kMovingFlags & ~(DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION);

NavigationSystem::GeometrySource DefaultSource() {
  return [](Engine& engine) { return ColliderGeometry::Collect(engine); };
}

int NextPow2(std::size_t n) {
  int p = 1;
  while (static_cast<std::size_t>(p) < n) p *= 2;
  return p;
}

dtCrowdAgentParams ParamsOf(NavigationAgent& a, unsigned char flags) {
  dtCrowdAgentParams p{};
  p.radius = std::max(0.01f, a.radius);
  p.height = std::max(0.01f, a.height);
  p.maxAcceleration = std::max(0.0f, a.acceleration);
  p.maxSpeed = a.isStopped ? 0.0f : std::max(0.0f, a.speed);
  p.collisionQueryRange = p.radius * 12;
  p.pathOptimizationRange = p.radius * 30;
  p.separationWeight = 2;
  p.updateFlags = flags;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  p.userData = &a;
  return p;
}

bool Pending(unsigned char target_state) {
  return target_state == DT_CROWDAGENT_TARGET_REQUESTING ||
         target_state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         target_state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

glm::vec3 Vec(const float* v) {
  return glm::vec3(v[0], v[1], v[2]);
}

}  // namespace

unsigned char NavigationSystem::FlagsOf(const NavigationAgent& agent) {
  return agent.isStopped ? kStoppedFlags : agent.approaching_ ? kApproachFlags : kMovingFlags;
}

NavigationSystem::NavigationSystem() : source_(DefaultSource()) {}

NavigationSystem::~NavigationSystem() {
  // Agents leave before their Engine's modules go, so none is left to tell.
  dtFreeCrowd(crowd_);
}

NavigationSystem& NavigationSystem::Of(Engine& engine) {
  NavigationSystem& system = engine.Module<NavigationSystem>();
  system.engine_ = &engine;
  return system;
}

void NavigationSystem::SetGeometrySource(GeometrySource source) {
  source_ = source ? std::move(source) : DefaultSource();
  stale_ = true;
}

void NavigationSystem::SetSettings(const NavMeshSettings& settings) {
  settings_ = settings;
  stale_ = true;
}

// ---------------------------------------------------------------- mesh

void NavigationSystem::Rebuild() {
  Engine& engine = engine_ ? *engine_ : Engine::Get();
  // Built whole before anything is replaced: a failed build leaves the old mesh.
  std::unique_ptr<NavMesh> built = NavMeshBuilder::Build(source_(engine), settings_);
  DropCrowd();
  mesh_ = std::move(built);
  stale_ = false;
  ++build_count_;
  if (!agents_.empty()) Prepare();
}

const NavMesh& NavigationSystem::mesh() {
  if (!mesh_ || stale_) Rebuild();
  return *mesh_;
}

// ---------------------------------------------------------------- crowd

void NavigationSystem::Prepare() {
  if (!mesh_ || stale_) {
    Rebuild();
    return;
  }
  if (crowd_ && !agents_changed_) return;
  float radius = kMinCrowdRadius;
  for (NavigationAgent* a : agents_) radius = std::max(radius, a->radius);
  if (!crowd_ || agents_.size() > static_cast<std::size_t>(capacity_) || radius > max_radius_)
    MakeCrowd(std::max(kFirstCapacity, NextPow2(agents_.size())), radius);
  bool all_in = true;
  for (NavigationAgent* a : agents_) {
    if (a->crowd_index_ < 0) AddToCrowd(*a);
    all_in = all_in && a->crowd_index_ >= 0;
  }
  // One that could not get in is tried again at the next call.
  agents_changed_ = !all_in;
}

void NavigationSystem::MakeCrowd(int capacity, float max_radius) {
  DropCrowd();
  crowd_ = dtAllocCrowd();
  if (!crowd_ || !crowd_->init(capacity, max_radius, &mesh_->detour())) {
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    throw NavMeshError("navigation crowd: out of memory for " + std::to_string(capacity) +
                       " agents");
  }
  capacity_ = capacity;
  max_radius_ = max_radius;
  // Fewer velocity samples than the library's default: 50 agents must fit
  // in a fraction of a frame on a phone.
  dtObstacleAvoidanceParams avoid = *crowd_->getObstacleAvoidanceParams(0);
  avoid.velBias = 0.5f;
  avoid.adaptiveDivs = 5;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 2;
  crowd_->setObstacleAvoidanceParams(0, &avoid);
}

void NavigationSystem::DropCrowd() {
  for (NavigationAgent* a : agents_) a->crowd_index_ = -1;
  dtFreeCrowd(crowd_);
  crowd_ = nullptr;
  capacity_ = 0;
  agents_changed_ = true;
}

void NavigationSystem::AddToCrowd(NavigationAgent& agent) {
  const dtCrowdAgentParams params = ParamsOf(agent, FlagsOf(agent));
  const glm::vec3 at = agent.transform().position();
  agent.crowd_index_ = crowd_->addAgent(&at.x, &params);
  agent.written_ = at;
  agent.pushed_ = {agent.speed,  agent.acceleration, agent.radius,
                   agent.height, agent.isStopped,    agent.approaching_};
  if (agent.crowd_index_ >= 0 && agent.has_target_) RequestTarget(agent);
}

void NavigationSystem::RemoveFromCrowd(NavigationAgent& agent) {
  if (crowd_ && agent.crowd_index_ >= 0) crowd_->removeAgent(agent.crowd_index_);
  agent.crowd_index_ = -1;
}

const dtCrowdAgent* NavigationSystem::CrowdAgent(const NavigationAgent& agent) const {
  if (!crowd_ || agent.crowd_index_ < 0) return nullptr;
  const dtCrowdAgent* a = crowd_->getAgent(agent.crowd_index_);
  return a && a->active ? a : nullptr;
}

void NavigationSystem::Join(NavigationAgent& agent) {
  if (agent.joined_) return;
  agent.joined_ = true;
  agent.has_target_ = false;
  agent.approaching_ = false;
  agent.crowd_index_ = -1;
  agents_.push_back(&agent);
  agents_changed_ = true;
}

void NavigationSystem::Leave(NavigationAgent& agent) {
  if (!agent.joined_) return;
  RemoveFromCrowd(agent);
  agent.joined_ = false;
  agent.has_target_ = false;
  agents_.erase(std::find(agents_.begin(), agents_.end(), &agent));
}

// ---------------------------------------------------------------- requests

bool NavigationSystem::RequestTarget(NavigationAgent& agent) {
  auto p = mesh_->NearestPoint(agent.destination_, snap_extents_);
  if (!p) {
    agent.has_target_ = false;
    crowd_->resetMoveTarget(agent.crowd_index_);
    return false;
  }
  agent.destination_ = p->position;
  return crowd_->requestMoveTarget(agent.crowd_index_, p->polygon, &p->position.x);
}

bool NavigationSystem::SetDestination(NavigationAgent& agent, glm::vec3 target) {
  if (!agent.joined_) return false;
  Prepare();
  const dtCrowdAgent* a = CrowdAgent(agent);
  if (!a || a->state == DT_CROWDAGENT_STATE_INVALID) return false;
  // Callers that set the same destination every frame keep their path, and
  // pay no mesh search for it: the point given is compared before snapping.
  const bool following = agent.has_target_ && a->targetState != DT_CROWDAGENT_TARGET_FAILED;
  if (following && glm::distance(target, agent.requested_) < 1e-4f) return true;
  auto p = mesh_->NearestPoint(target, snap_extents_);
  if (!p) return false;
  agent.requested_ = target;
  // Another point that snaps to the same place keeps the path too.
  if (following && glm::distance(p->position, agent.destination_) < 1e-4f) return true;
  agent.destination_ = p->position;
  agent.has_target_ = true;
  return crowd_->requestMoveTarget(agent.crowd_index_, p->polygon, &p->position.x);
}

bool NavigationSystem::Warp(NavigationAgent& agent, glm::vec3 position) {
  if (!agent.joined_) return false;
  Prepare();
  auto p = mesh_->NearestPoint(position, snap_extents_);
  if (!p) return false;
  agent.transform().SetPosition(p->position);
  RemoveFromCrowd(agent);
  AddToCrowd(agent);
  return true;
}

void NavigationSystem::ResetPath(NavigationAgent& agent) {
  agent.has_target_ = false;
  agent.approaching_ = false;
  if (CrowdAgent(agent)) crowd_->resetMoveTarget(agent.crowd_index_);
}

float NavigationSystem::RemainingDistance(const NavigationAgent& agent) const {
  const dtCrowdAgent* a = CrowdAgent(agent);
  if (!a || !agent.has_target_) return 0;
  if (Pending(a->targetState)) return std::numeric_limits<float>::infinity();
  if (a->targetState != DT_CROWDAGENT_TARGET_VALID) return 0;
  float corners[kMaxCorners * 3];
  int n = 0;
  crowd_->getNavMeshQuery()->findStraightPath(a->npos, a->corridor.getTarget(),
                                              a->corridor.getPath(), a->corridor.getPathCount(),
                                              corners, nullptr, nullptr, &n, kMaxCorners);
  float sum = 0;
  glm::vec3 from = Vec(a->npos);
  for (int i = 0; i < n; ++i) {
    sum += glm::distance(from, Vec(corners + i * 3));
    from = Vec(corners + i * 3);
  }
  return sum;
}

// ---------------------------------------------------------------- the frame

void NavigationSystem::RunStage(double dt) {
  if (agents_.empty()) return;
  // An agent that grew past the crowd's largest radius needs a crowd made for it.
  for (const NavigationAgent* a : agents_)
    if (a->radius > max_radius_) agents_changed_ = true;
  Prepare();
  if (dt <= 0) return;
  // By index: putting a moved agent back may only change its own slot.
  for (std::size_t i = 0; i < agents_.size(); ++i) Push(*agents_[i]);
  crowd_->update(static_cast<float>(dt), nullptr);
  for (std::size_t i = 0; i < agents_.size(); ++i) WriteBack(*agents_[i], static_cast<float>(dt));
}

void NavigationSystem::Push(NavigationAgent& agent) {
  const glm::vec3 at = agent.transform().position();
  const glm::vec3 moved = at - agent.written_;
  if (glm::dot(moved, moved) > kMovedByHand * kMovedByHand) {
    RemoveFromCrowd(agent);
    AddToCrowd(agent);
    return;
  }
  const NavigationAgent::Pushed now{agent.speed,  agent.acceleration, agent.radius,
                                    agent.height, agent.isStopped,    agent.approaching_};
  if (!(now == agent.pushed_)) {
    const dtCrowdAgentParams params = ParamsOf(agent, FlagsOf(agent));
    crowd_->updateAgentParameters(agent.crowd_index_, &params);
    agent.pushed_ = now;
  }
  if (agent.isStopped) {
    // No coasting: a stopped agent stands still from the frame it is stopped.
    dtCrowdAgent* a = crowd_->getEditableAgent(agent.crowd_index_);
    dtVset(a->vel, 0, 0, 0);
    dtVset(a->nvel, 0, 0, 0);
    dtVset(a->dvel, 0, 0, 0);
  }
}

void NavigationSystem::WriteBack(NavigationAgent& agent, float dt) {
  const dtCrowdAgent* a = CrowdAgent(agent);
  if (!a || a->state == DT_CROWDAGENT_STATE_INVALID) return;
  Transform& t = agent.transform();
  const glm::vec3 at = Vec(a->npos);
  t.SetPosition(at);
  agent.written_ = at;

  if (agent.updateRotation) {
    const float vx = a->vel[0], vz = a->vel[2];
    if (vx * vx + vz * vz > kTurnBelowSpeed * kTurnBelowSpeed) {
      const float want = glm::degrees(std::atan2(vx, vz));
      const float have = t.eulerAngles().y;
      const float turn = std::remainder(want - have, 360.0f);
      const float step = std::max(0.0f, agent.angularSpeed) * dt;
      t.SetEulerAngles(glm::vec3(0, have + std::clamp(turn, -step, step), 0));
    }
  }

  agent.approaching_ = false;
  if (agent.has_target_ && a->targetState == DT_CROWDAGENT_TARGET_VALID) {
    const bool end_in_sight =
        a->ncorners == 0 || (a->cornerFlags[a->ncorners - 1] & DT_STRAIGHTPATH_END);
    if (end_in_sight) {
      float left = 0;
      glm::vec3 from = at;
      for (int i = 0; i < a->ncorners; ++i) {
        left += glm::distance(from, Vec(a->cornerVerts + i * 3));
        from = Vec(a->cornerVerts + i * 3);
      }
      if (left <= std::max(agent.stoppingDistance, kArrivalSlack))
        ResetPath(agent);
      else
        agent.approaching_ = left < agent.stoppingDistance + 2 * agent.radius;
    }
  }
}

}  // namespace sl
