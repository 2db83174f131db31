#pragma once
// The levels of enemies_bench.cpp and the bare side of its comparisons: the
// arenas (each on its own 90 m floor, 12 walls and 12 crates round its middle
// laid out from one seed, a cover point on either side of each, its player),
// a bare crowd of as many agents (bare_crowd.h), and the bare Bullet ray tests.

#include <DetourCrowd.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "platform/animation/animator_controller.h"
#include "platform/core/engine.h"
#include "platform/fps/player_damage_handler.h"
#include "platform/navigation/navigation_agent.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/tactical/cover_point.h"

#include "bare_crowd.h"
#include "paired_turns.h"

namespace enemies_bench {

using bench::Clock;
using bench::Tally;
inline constexpr double kFrame = 1.0 / 60;
// Where an arena's player stands, from its middle; it goes from one to the other.
inline constexpr glm::vec3 kSpots[2] = {{-8, 0, 0}, {8, 0, 0}};

// The bare side's two parts, timed apart inside its turns.
struct BareParts {
  double rays_ns = 0, crowd_ns = 0, frames = 0;
  template <class R, class C>
  void Frame(R&& rays, C&& crowd) {
    const auto t0 = Clock::now();
    rays();
    const auto t1 = Clock::now();
    crowd();
    crowd_ns += std::chrono::duration<double, std::nano>(Clock::now() - t1).count();
    rays_ns += std::chrono::duration<double, std::nano>(t1 - t0).count();
    ++frames;
  }
};

inline btVector3 Bt(glm::vec3 v) {
  return btVector3(v.x, v.y, v.z);
}

inline std::unique_ptr<sl::AnimatorController> Controller(const char* json) {
  return sl::AnimatorController::FromJson("C", nlohmann::json::parse(json));
}

// The arenas, each on its own 90 m floor with its walls, crates and cover
// points and its player; agents are added by each benchmark.
struct Level {
  static constexpr int kAgentsPerArena = 50;
  static constexpr int kArenas = 4;
  // m between arena centres: far enough that no shot is heard in the next
  // arena (a player's carries 60 m, an agent's 40 m; agents stand up to 38 m
  // out).
  static constexpr float kArenaSpacing = 200;
  sl::Engine engine;
  sl::NavigationSystem& nav = sl::NavigationSystem::Of(engine);
  std::vector<sl::Entity*> players;
  std::vector<glm::vec3> centres;

  explicit Level(int arenas) {
    for (int a = 0; a < arenas; ++a)
      Arena(glm::vec3(kArenaSpacing * (a % 2), 0, kArenaSpacing * (a / 2)));
  }
  // Every arena alike: the same seed lays each out.
  void Arena(glm::vec3 centre) {
    centres.push_back(centre);
    std::mt19937 rng(20240611);
    Box(centre + glm::vec3(0, -0.5f, 0), {90, 1, 90}, 0);  // its own floor
    // Walls on a ring 14 to 20 m out and crates 10 to 22 m out, each with a
    // cover point on either side.
    std::uniform_real_distribution<float> angle(0, 6.2832f), ring(14, 20), near(10, 22);
    for (int i = 0; i < 24; ++i) {
      const bool wall = i < 12;
      const float a = angle(rng), r = wall ? ring(rng) : near(rng);
      const glm::vec3 out(std::cos(a), 0, std::sin(a));
      const glm::vec3 at = centre + out * r;
      const float yaw = glm::degrees(a) + 90;  // across the line to the middle
      const glm::vec3 size = wall ? glm::vec3(7, 3, 0.5f) : glm::vec3(1.6f, 1.2f, 1.2f);
      Box(at + glm::vec3(0, size.y / 2, 0), size, yaw);
      for (float side : {-1.0f, 1.0f}) {
        sl::Entity& c = engine.CreateEntity("Cover");
        c.transform().SetPosition(at + out * (side * (size.z / 2 + 0.9f)));
        c.transform().SetEulerAngles(
            {0, glm::degrees(std::atan2(-side * out.x, -side * out.z)), 0});
        c.AddComponent<sl::CoverPoint>();
      }
    }
    sl::Entity& player = engine.CreateEntity("Player");
    player.SetTag("Player");
    auto* box = player.AddComponent<sl::BoxCollider>();
    box->SetSize({0.8f, 1.8f, 0.8f});
    box->SetCenter({0, 0.9f, 0});
    player.AddComponent<sl::RigidBody>()->SetKinematic(true);
    auto* health = player.AddComponent<sl::PlayerDamageHandler>();
    health->maxHealth = health->health = 1e9f;  // it outlives every run
    players.push_back(&player);
    MovePlayers(0);
  }
  void MovePlayers(int spot) {
    for (std::size_t a = 0; a < players.size(); ++a) Move(a, spot);
  }
  void Move(std::size_t arena, int spot) {
    spots.resize(players.size(), 0);
    spots[arena] = spot;
    players[arena]->transform().SetPosition(centres[arena] + kSpots[spot]);
  }
  // Each arena's player goes to its other spot every `leg` frames, the arenas
  // a quarter of a leg apart, so that no two arenas' agents ask for new paths
  // at once (the crowd serves path requests from one queue for all). The
  // arenas whose player moved at `frame`.
  std::vector<std::size_t> MoveDue(int frame, int leg) {
    std::vector<std::size_t> moved;
    for (std::size_t a = 0; a < players.size(); ++a) {
      const int spot = (frame + static_cast<int>(a) * leg / kArenas) / leg % 2;
      if (spot == spots[a]) continue;
      Move(a, spot);
      moved.push_back(a);
    }
    return moved;
  }
  std::vector<int> spots;
  void Box(glm::vec3 at, glm::vec3 size, float yaw) {
    sl::Entity& e = engine.CreateEntity("Box");
    e.transform().SetPosition(at);
    e.transform().SetEulerAngles({0, yaw, 0});
    e.AddComponent<sl::BoxCollider>()->SetSize(size);
  }
  // n points in each of the first `arenas` arenas, on a ring 25 to 38 m out,
  // the same in each; agent i belongs to arena i / n.
  std::vector<glm::vec3> Starts(int n, int arenas) {
    std::uniform_real_distribution<float> angle(0, 6.2832f), ring(25, 38);
    std::vector<glm::vec3> out;
    for (int a = 0; a < arenas; ++a) {
      const glm::vec3 centre = centres.at(static_cast<std::size_t>(a));
      std::mt19937 rng(7);
      for (int i = 0; i < n; ++i) {
        const float a = angle(rng), r = ring(rng);
        out.push_back(centre + glm::vec3(std::cos(a) * r, 0, std::sin(a) * r));
      }
    }
    return out;
  }
  sl::Entity* PlayerOf(std::size_t agent, int n) const { return players[agent / n]; }
  // A shape every agent of either side shares (a capsule on a kinematic body).
  static void Body(sl::Entity& e) {
    e.AddComponent<sl::RigidBody>()->SetKinematic(true);
    auto* capsule = e.AddComponent<sl::CapsuleCollider>();
    capsule->SetRadius(0.4f);
    capsule->SetHeight(1.8f);
    capsule->SetCenter({0, 0.9f, 0});
  }
};

// N agents on the same mesh, in a crowd set up as the engine's navigation
// sets up its crowd, with the parameters it gives the same fields.
struct BareCrowd {
  const sl::NavMesh& mesh;
  dtCrowd* crowd;
  std::vector<int> ids;
  std::vector<glm::vec3> goals;
  std::vector<bool> stopped;
  float speed;

  BareCrowd(const sl::NavMesh& m, const std::vector<glm::vec3>& at, float top_speed)
      : mesh(m), crowd(bench::MakeBareCrowd(m, at.size())), speed(top_speed) {
    const dtCrowdAgentParams params = bench::BareAgentParams(speed);
    for (const glm::vec3& p : at) {
      ids.push_back(crowd->addAgent(&p.x, &params));
      goals.emplace_back(1e9f);
      stopped.push_back(false);
    }
  }
  ~BareCrowd() { dtFreeCrowd(crowd); }
  // What an agent of ours asks for, given to the bare one only when it changed.
  void Follow(std::size_t i, glm::vec3 goal, bool stop) {
    if (stop != stopped[i]) {
      const dtCrowdAgentParams p = bench::BareAgentParams(speed, stop);
      crowd->updateAgentParameters(ids[i], &p);
      stopped[i] = stop;
    }
    if (glm::distance(goal, goals[i]) < 1e-3f) return;
    goals[i] = goal;
    if (auto p = mesh.NearestPoint(goal, glm::vec3(10)))
      crowd->requestMoveTarget(ids[i], p->polygon, &p->position.x);
  }
  // An arena's agents to its player: one mesh search.
  void AllTo(const Level& level, std::size_t arena, int per_arena) {
    auto p = mesh.NearestPoint(level.players[arena]->transform().position(), glm::vec3(10));
    for (std::size_t i = arena * per_arena; i < (arena + 1) * per_arena && i < ids.size(); ++i)
      if (p) crowd->requestMoveTarget(ids[i], p->polygon, &p->position.x);
  }
  void Place(std::size_t i, glm::vec3 at) {
    crowd->removeAgent(ids[i]);
    const dtCrowdAgentParams params = bench::BareAgentParams(speed, stopped[i]);
    ids[i] = crowd->addAgent(&at.x, &params);
    goals[i] = glm::vec3(1e9f);
  }
  double MeanSpeed() const { return bench::MeanSpeed(*crowd, ids); }
  double MeanNeighbours() const { return bench::MeanNeighbours(*crowd, ids); }
};

// The same sight lines, straight to Bullet.
inline void BareRays(btCollisionWorld& world, const std::vector<glm::vec3>& from,
                     const std::vector<glm::vec3>& to) {
  for (std::size_t i = 0; i < from.size(); ++i) {
    btCollisionWorld::ClosestRayResultCallback cb(Bt(from[i]), Bt(to[i]));
    world.rayTest(Bt(from[i]), Bt(to[i]), cb);
    benchmark::DoNotOptimize(cb.m_closestHitFraction);
  }
}

inline double MeanSpeed(const std::vector<sl::NavigationAgent*>& agents) {
  double sum = 0;
  for (auto* a : agents) sum += glm::length(glm::vec2(a->velocity().x, a->velocity().z));
  return sum / agents.size();
}

}  // namespace enemies_bench
