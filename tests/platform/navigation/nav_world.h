#pragma once
// A small walkable world for navigation tests: a 20 m square floor whose top
// is at y = 0, and a wall across the straight line from (-5, 0, 0) to
// (5, 0, 0), so any path between the two goes round one of its ends.

#include <cmath>

#include <glm/vec3.hpp>

#include "platform/navigation/nav_mesh_geometry.h"

namespace sl::nav_test {

constexpr double kFrame = 1.0 / 60;

struct Footprint {
  float x0, x1, z0, z1;
  bool Contains(glm::vec3 p) const { return p.x > x0 && p.x < x1 && p.z > z0 && p.z < z1; }
  // Whether the horizontal segment a-b passes through the inside (slab test).
  bool Crossed(glm::vec3 a, glm::vec3 b) const {
    float t0 = 0, t1 = 1;
    const float lo[2] = {x0, z0}, hi[2] = {x1, z1};
    const float from[2] = {a.x, a.z}, d[2] = {b.x - a.x, b.z - a.z};
    for (int i = 0; i < 2; ++i) {
      if (std::abs(d[i]) < 1e-9f) {
        if (from[i] <= lo[i] || from[i] >= hi[i]) return false;
        continue;
      }
      float ta = (lo[i] - from[i]) / d[i], tb = (hi[i] - from[i]) / d[i];
      if (ta > tb) std::swap(ta, tb);
      t0 = std::max(t0, ta);
      t1 = std::min(t1, tb);
      if (t0 >= t1) return false;
    }
    return true;
  }
};

// The wall: 1 m thick along x, 6 m long along z, 2 m high.
constexpr Footprint kWall{-0.5f, 0.5f, -3.0f, 3.0f};

inline NavMeshGeometry Floor(float half = 10) {
  NavMeshGeometry g;
  g.AddBox(glm::vec3(0, -0.5f, 0), glm::vec3(half, 0.5f, half));
  return g;
}

inline NavMeshGeometry FloorWithWall() {
  NavMeshGeometry g = Floor();
  g.AddBox(glm::vec3(0, 1, 0), glm::vec3(0.5f, 1, 3));
  return g;
}

}  // namespace sl::nav_test
