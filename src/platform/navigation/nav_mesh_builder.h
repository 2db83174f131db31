#pragma once
// Builds a navigation mesh from world-space triangles with Recast, tile by
// tile, and hands it to Detour. Deterministic: the same triangles and settings
// give the same mesh.

#include <memory>

#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_geometry.h"
#include "platform/navigation/nav_mesh_settings.h"

namespace sl {

class NavMeshBuilder {
 public:
  // Empty geometry gives an empty mesh. Throws NavMeshError for settings out of
  // their limits, an index past the vertices, a vertex that is not finite, a
  // world too large for the tile grid, or memory running out.
  static std::unique_ptr<NavMesh> Build(const NavMeshGeometry& geometry,
                                        const NavMeshSettings& settings);
};

}  // namespace sl
