#pragma once
// Moves its object over the navigation mesh towards a destination, steering
// around walls and other agents (DetourCrowd). The object's pivot is taken to
// be at its feet; the crowd writes the object's world position (and, with
// `updateRotation`, its turn about the vertical) once a frame, in the
// navigation stage (see NavigationSystem).
//
// - SetDestination snaps the point to the nearest mesh point (within the
//   system's snap box) and starts a path there; false when there is no mesh
//   near the point or the agent is not running.
// - isStopped holds the agent where it stands, keeping its path; clearing it
//   goes on along the path.
// - The agent takes part only while enabled on an object active in the
//   hierarchy. Disabling it or deactivating its object takes it out of the
//   crowd and drops its path; enabling it again puts it back where its object
//   then stands.
// - Arrival: within stoppingDistance of the destination along the path (or
//   5 cm when that is 0) the path ends: hasPath turns false, the agent brakes.
// - Moving the object by hand puts the agent at the new place next frame, on
//   its way to the same destination.
// - Field changes (speed, acceleration, radius, height, isStopped) take effect
//   at the next crowd update.

#include <glm/vec3.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace sl {

class NavigationSystem;

class NavigationAgent : public Behaviour {
  SL_COMPONENT(NavigationAgent, Behaviour)

  float speed = 3.5f;          // top speed, m/s
  float acceleration = 8.0f;   // m/s²
  float radius = 0.5f;         // m, for steering around other agents
  float height = 2.0f;         // m
  float stoppingDistance = 0;  // m from the destination at which the path ends
  bool isStopped = false;
  bool updateRotation = true;   // turn the object to face where it moves
  float angularSpeed = 360.0f;  // degrees/s, for updateRotation

  ~NavigationAgent() override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  bool SetDestination(glm::vec3 target);
  // Drops the path; the agent brakes to a halt.
  void ResetPath();
  // Puts the agent at the mesh point nearest to `position` at once, keeping
  // its destination; false (and nothing moves) when no mesh is near.
  bool Warp(glm::vec3 position);

  // The snapped point of the last SetDestination.
  glm::vec3 destination() const { return destination_; }
  // A path to the destination is known and being followed.
  bool hasPath() const;
  // A destination was set and its path is still being searched for.
  bool pathPending() const;
  // Metres left along the path; 0 without a path, infinity while pending.
  float remainingDistance() const;
  // m/s, world space; zero outside the crowd.
  glm::vec3 velocity() const;
  // In the crowd and standing on the mesh.
  bool isOnNavMesh() const;

 private:
  friend class NavigationSystem;

  NavigationSystem* system_ = nullptr;
  int crowd_index_ = -1;  // slot in the crowd; -1 outside it
  bool joined_ = false;   // on the system's list of running agents
  bool has_target_ = false;
  glm::vec3 destination_{0.0f};
  glm::vec3 requested_{0.0f};  // the point SetDestination was last given, before snapping
  glm::vec3 written_{0.0f};    // world position last written, to notice moves by hand
  bool approaching_ = false;   // the last stretch to the destination: no avoidance
  struct Pushed {
    float speed, acceleration, radius, height;
    bool stopped, approaching;
    bool operator==(const Pushed&) const = default;
  } pushed_{};
};

}  // namespace sl
