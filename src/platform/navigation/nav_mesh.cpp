/*
 * Owns a Detour mesh with its query and filter, and answers nearest-point and path questions on
 * it. A path is found in stages: both ends are snapped to mesh polygons, a corridor of polygons is
 * searched between them, and the corridor is pulled tight into corner points.
 */
#include "platform/navigation/nav_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <glm/geometric.hpp>

namespace sl {
namespace {
// Search nodes of one query: a path over more polygons than this comes back
// partial. A 200 m level at the default cell size has a few thousand.
constexpr int kMaxQueryNodes = 4096;
constexpr int kMaxPathPolygons = 1024;
constexpr int kMaxCorners = 256;
}  // namespace

// Sums the straight legs: corners (0,0,0), (3,0,0), (3,0,4) give 3 + 4 = 7. No corners or a single
// one give 0.
float NavMeshPath::Length() const {
  float sum = 0;
  for (std::size_t i = 1; i < corners.size(); ++i) sum += glm::distance(corners[i - 1], corners[i]);
  return sum;
}

NavMesh::NavMesh(dtNavMesh* mesh)
    : mesh_(mesh), query_(dtAllocNavMeshQuery()), filter_(std::make_unique<dtQueryFilter>()) {
  // The destructor does not run when a constructor throws, so both objects are freed here,
  // including the mesh the caller handed over.
  if (!query_ || dtStatusFailed(query_->init(mesh_, kMaxQueryNodes))) {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
    throw NavMeshError("navigation mesh: out of memory for its query");
  }
}

NavMesh::~NavMesh() {
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

std::optional<NavMeshPoint> NavMesh::NearestPoint(glm::vec3 point, glm::vec3 search) const {
  NavMeshPoint found;
  dtPolyRef ref = 0;
  // Detour reports success with a zero reference when the box holds no polygon, so both are
  // tested.
  if (dtStatusFailed(
          query_->findNearestPoly(&point.x, &search.x, filter_.get(), &ref, &found.position.x)) ||
      ref == 0)
    return std::nullopt;
  found.polygon = ref;
  return found;
}

NavMeshPath NavMesh::FindPath(glm::vec3 from, glm::vec3 to, glm::vec3 search) const {
  NavMeshPath path;
  auto start = NearestPoint(from, search);
  auto end = NearestPoint(to, search);
  if (!start || !end) return path;
  dtPolyRef polys[kMaxPathPolygons];
  int count = 0;
  if (dtStatusFailed(query_->findPath(start->polygon, end->polygon, &start->position.x,
                                      &end->position.x, filter_.get(), polys, &count,
                                      kMaxPathPolygons)) ||
      count == 0)
    return path;
  glm::vec3 goal = end->position;
  // A partial corridor ends at another polygon than the goal's; the goal then moves to that last
  // polygon's closest point, so the corners stay on the mesh.
  path.complete = polys[count - 1] == end->polygon;
  if (!path.complete)
    query_->closestPointOnPoly(polys[count - 1], &end->position.x, &goal.x, nullptr);
  float corners[kMaxCorners * 3];
  int ncorners = 0;
  if (dtStatusFailed(query_->findStraightPath(&start->position.x, &goal.x, polys, count, corners,
                                              nullptr, nullptr, &ncorners, kMaxCorners)))
    return NavMeshPath{};
  for (int i = 0; i < ncorners; ++i)
    path.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
  return path;
}

int NavMesh::tileCount() const {
  int n = 0;
  // The const reference picks Detour's public getTile; the non-const overload is private. Slots
  // without a header hold no tile.
  const dtNavMesh& mesh = *mesh_;
  for (int i = 0; i < mesh.getMaxTiles(); ++i)
    if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header) ++n;
  return n;
}

int NavMesh::polygonCount() const {
  int n = 0;
  const dtNavMesh& mesh = *mesh_;
  for (int i = 0; i < mesh.getMaxTiles(); ++i)
    if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header)
      n += tile->header->polyCount;
  return n;
}

}  // namespace sl
