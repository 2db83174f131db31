#pragma once
// The navigation engine kind of one Engine: the open scene's navigation mesh
// and the crowd (DetourCrowd) that moves its agents. Made on first use
// (Engine::Module), gone with its Engine.
//
// The mesh is built from the geometry source (by default the static solid
// colliders of the open scene and of the objects kept across loads, as they
// stand when it is built). A scene load marks it out of date; it is built
// again at its first use after the load: normally the crowd update of the
// load's own frame, after the new scene's objects have woken and first run,
// or earlier when a destination is set or the mesh is queried. Agents kept
// across the load stay where they are and keep their destinations. Static
// colliders switched on or off later (a door opening) change the mesh only at
// the next Rebuild(). Building, not baking into the scene file, was measured
// and chosen (bench/README.md, Navigation).
//
// The crowd moves once a frame, in the navigation stage (after the per-frame
// hooks and the sequences have set destinations, before the animators and
// the late hooks read where the agents went), with the frame's game time
// step; at time scale 0 it stands still. A destination set after that stage
// is followed from the next frame's update.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/engine.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_geometry.h"
#include "platform/navigation/nav_mesh_settings.h"

class dtCrowd;
struct dtCrowdAgent;

namespace sl {

class NavigationAgent;

class NavigationSystem : public EngineModule {
 public:
  using GeometrySource = std::function<NavMeshGeometry(Engine&)>;

  NavigationSystem();
  ~NavigationSystem() override;
  static NavigationSystem& Of(Engine& engine);
  static NavigationSystem& Current() { return Of(Engine::Get()); }

  // Both mark the mesh out of date. An empty source puts the default back.
  void SetGeometrySource(GeometrySource source);
  void SetSettings(const NavMeshSettings& settings);
  const NavMeshSettings& settings() const { return settings_; }
  // Half extents of the box searched for the mesh point nearest to a
  // destination or a warp (m).
  void SetSnapExtents(glm::vec3 half_extents) { snap_extents_ = half_extents; }
  glm::vec3 snapExtents() const { return snap_extents_; }

  // Builds the mesh from the source now; running agents rejoin the crowd where
  // they stand, keeping their destinations. Throws NavMeshError.
  void Rebuild();
  // The current mesh, built first when it is missing or out of date.
  const NavMesh& mesh();
  // Times the mesh was built.
  std::uint64_t buildCount() const { return build_count_; }

  std::optional<NavMeshPoint> NearestPoint(glm::vec3 point) {
    return mesh().NearestPoint(point, snap_extents_);
  }
  NavMeshPath FindPath(glm::vec3 from, glm::vec3 to) {
    return mesh().FindPath(from, to, snap_extents_);
  }

  // Running agents.
  std::size_t agentCount() const { return agents_.size(); }

  void RunStage(double dt) override;
  void SceneUnloaded() override { stale_ = true; }

 private:
  friend class NavigationAgent;

  static unsigned char FlagsOf(const NavigationAgent& agent);
  void Join(NavigationAgent& agent);
  void Leave(NavigationAgent& agent);
  // Mesh built, crowd made, every running agent in it. Walks the agents
  // only when one joined, grew or failed to get in since the last walk, so
  // a frame of N destination calls costs N, not N².
  void Prepare();
  void MakeCrowd(int capacity, float max_radius);
  void DropCrowd();
  void AddToCrowd(NavigationAgent& agent);
  void RemoveFromCrowd(NavigationAgent& agent);
  bool RequestTarget(NavigationAgent& agent);
  void Push(NavigationAgent& agent);
  void WriteBack(NavigationAgent& agent, float dt);
  bool SetDestination(NavigationAgent& agent, glm::vec3 target);
  bool Warp(NavigationAgent& agent, glm::vec3 position);
  void ResetPath(NavigationAgent& agent);
  float RemainingDistance(const NavigationAgent& agent) const;
  const dtCrowdAgent* CrowdAgent(const NavigationAgent& agent) const;

  Engine* engine_ = nullptr;
  GeometrySource source_;
  NavMeshSettings settings_;
  glm::vec3 snap_extents_{10.0f, 10.0f, 10.0f};
  std::unique_ptr<NavMesh> mesh_;
  bool stale_ = true;
  std::uint64_t build_count_ = 0;
  dtCrowd* crowd_ = nullptr;
  int capacity_ = 0;
  float max_radius_ = 0;
  bool agents_changed_ = true;            // an agent joined or grew since Prepare last walked them
  std::vector<NavigationAgent*> agents_;  // running agents, in joining order
};

}  // namespace sl
