#pragma once
// A built navigation mesh (Detour) with its queries. Made by NavMeshBuilder;
// points handed in are world positions, and a query looks for the mesh within
// a box of half extents `search` around each point.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include <glm/vec3.hpp>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace sl {

// A navigation mesh could not be built; the message says why.
class NavMeshError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A point on the mesh and the mesh polygon it lies on.
struct NavMeshPoint {
  glm::vec3 position{0.0f};
  std::uint32_t polygon = 0;
};

struct NavMeshPath {
  // The turning points from the start to the end, both included, on the mesh.
  std::vector<glm::vec3> corners;
  // False when the end cannot be reached: the path then leads to the reachable
  // point nearest to it.
  bool complete = false;
  float Length() const;
};

class NavMesh {
 public:
  // Takes ownership of `mesh` (allocated with dtAllocNavMesh).
  explicit NavMesh(dtNavMesh* mesh);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // The mesh point nearest to `point` within the search box; none when the box
  // holds no mesh.
  std::optional<NavMeshPoint> NearestPoint(glm::vec3 point, glm::vec3 search) const;
  // The shortest path between the mesh points nearest to `from` and `to`; no
  // corners when either has no mesh within the search box.
  NavMeshPath FindPath(glm::vec3 from, glm::vec3 to, glm::vec3 search) const;

  int tileCount() const;
  int polygonCount() const;
  bool empty() const { return polygonCount() == 0; }

  dtNavMesh& detour() const { return *mesh_; }
  const dtQueryFilter& filter() const { return *filter_; }

 private:
  dtNavMesh* mesh_;
  dtNavMeshQuery* query_;
  std::unique_ptr<dtQueryFilter> filter_;
};

}  // namespace sl
