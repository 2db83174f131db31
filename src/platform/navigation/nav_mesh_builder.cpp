/*
 * Turns checked triangles into a tiled Detour mesh. Build validates the input, fits a tile grid
 * over the bounds, sorts triangles into the tiles they can affect, and has one TileBuilder run the
 * Recast steps for each tile that has triangles. The resulting data goes to the mesh, which then
 * owns it. The grid origin and tile size are shared by the builder, the sorting and Detour, and
 * must agree for the tiles to line up.
 */
#include "platform/navigation/nav_mesh_builder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace sl {
namespace {

// Tile and polygon numbers share the 22 bits a 32-bit polygon reference leaves
// beside its 10-bit salt.
constexpr int kMaxTileBits = 14;
constexpr int kRefBits = 22;
// Detour accepts at most 6 vertices per polygon, so a larger value makes dtCreateNavMeshData fail.
constexpr int kVertsPerPoly = 6;
// A default dtQueryFilter passes only polygons with at least one flag set, so a polygon left at 0
// is closed to queries.
constexpr unsigned short kWalkableFlag = 1;

struct RecastFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

struct NavMeshFree {
  void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};

// The base-2 logarithm rounded up, the bits needed to number v things: 1 gives 0, 64 gives 6, 70
// gives 7.
int IntLog2(unsigned v) {
  int r = 0;
  while ((1u << r) < v) ++r;
  return r;
}

// Holds what all tiles share (flat copies of the triangles, the Recast settings, the world's
// origin and height range) and builds one tile per Build call. The index and area buffers are
// refilled on each call to save allocations. It keeps a reference to the settings, which must
// outlive it.
class TileBuilder {
 public:
  TileBuilder(const NavMeshGeometry& geometry, const NavMeshSettings& s, const float* bmin,
              const float* bmax, int tile_size)
      : s_(s), ctx_(false) {
    verts_.reserve(geometry.vertices.size() * 3);
    for (const glm::vec3& v : geometry.vertices) verts_.insert(verts_.end(), {v.x, v.y, v.z});
    tris_.assign(geometry.indices.begin(), geometry.indices.end());
    cfg_ = rcConfig{};
    cfg_.cs = s.cellSize;
    cfg_.ch = s.cellHeight;
    cfg_.walkableSlopeAngle = s.maxSlope;
    // World sizes become whole cells, rounded to the cautious side: height and radius up, climb
    // down. With cells 0.25 high, a height of 1.9 gives 8 and a climb of 0.4 gives 1.
    cfg_.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg_.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
    cfg_.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg_.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg_.maxSimplificationError = 1.3f;  // cells
    // World area to cells: an area of 2 with cells of 0.25 gives 32.
    cfg_.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
    cfg_.mergeRegionArea = 400;  // cells: small regions join their neighbours
    cfg_.maxVertsPerPoly = kVertsPerPoly;
    cfg_.tileSize = tile_size;
    cfg_.borderSize = cfg_.walkableRadius + 3;  // cells: neighbours' geometry seen from a tile
    // The grid covers the border on both sides: a tile of 64 with a radius of 2 cells has a border
    // of 5 and a width of 74.
    cfg_.width = cfg_.tileSize + cfg_.borderSize * 2;
    cfg_.height = cfg_.tileSize + cfg_.borderSize * 2;
    cfg_.detailSampleDist = s.cellSize * 6;
    cfg_.detailSampleMaxError = s.cellHeight;
    rcVcopy(origin_, bmin);
    min_y_ = bmin[1];
    max_y_ = bmax[1];
  }

  float tileWorldSize() const { return cfg_.tileSize * cfg_.cs; }
  float borderWorldSize() const { return cfg_.borderSize * cfg_.cs; }

  // The tile's Detour data (dtAlloc'd), or null when nothing walkable lies in it.
  unsigned char* Build(int tx, int ty, const std::vector<int>& tile_tris, int* size) {
    // A copy, so that one tile's bounds do not leak into the shared settings. ty counts tiles
    // along world z, and each tile spans the world's full height.
    rcConfig cfg = cfg_;
    const float tw = tileWorldSize(), border = borderWorldSize();
    cfg.bmin[0] = origin_[0] + tx * tw - border;
    cfg.bmin[1] = min_y_;
    cfg.bmin[2] = origin_[2] + ty * tw - border;
    cfg.bmax[0] = origin_[0] + (tx + 1) * tw + border;
    cfg.bmax[1] = max_y_;
    cfg.bmax[2] = origin_[2] + (ty + 1) * tw + border;

    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx_, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch))
      Fail(tx, ty, "the voxel grid");
    const int nverts = static_cast<int>(verts_.size() / 3);
    tile_indices_.clear();
    for (int t : tile_tris)
      tile_indices_.insert(tile_indices_.end(), {tris_[t * 3], tris_[t * 3 + 1], tris_[t * 3 + 2]});
    const int ntris = static_cast<int>(tile_tris.size());
    // Area 0 means not walkable. Only triangles within the slope limit are marked, but the others
    // are voxelised too and so still block.
    areas_.assign(ntris, 0);
    rcMarkWalkableTriangles(&ctx_, cfg.walkableSlopeAngle, verts_.data(), nverts,
                            tile_indices_.data(), ntris, areas_.data());
    if (!rcRasterizeTriangles(&ctx_, verts_.data(), nverts, tile_indices_.data(), areas_.data(),
                              ntris, *solid, cfg.walkableClimb))
      Fail(tx, ty, "voxelising");
    // The order matters: the first filter makes low obstacles walkable again, so it must precede
    // the ledge filter, whose results it would otherwise override.
    rcFilterLowHangingWalkableObstacles(&ctx_, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx_, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx_, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx_, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
      Fail(tx, ty, "the walkable spans");
    // The compact field holds all that the later steps need, so the voxel grid is freed early to
    // lower peak memory.
    solid.reset();
    // Pulls the walkable area back from walls and edges by the agent's radius, so an agent's
    // centre may go anywhere on the mesh.
    if (!rcErodeWalkableArea(&ctx_, cfg.walkableRadius, *chf)) Fail(tx, ty, "the agent margin");
    // Regions grow from the distance field, so it comes first. Border cells are kept out of the
    // tile's own regions.
    if (!rcBuildDistanceField(&ctx_, *chf) ||
        !rcBuildRegions(&ctx_, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
      Fail(tx, ty, "the regions");

    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&ctx_, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
      Fail(tx, ty, "the contours");
    if (contours->nconts == 0) return nullptr;
    RecastPtr<rcPolyMesh> poly(rcAllocPolyMesh());
    if (!poly || !rcBuildPolyMesh(&ctx_, *contours, cfg.maxVertsPerPoly, *poly))
      Fail(tx, ty, "the polygons");
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx_, *poly, *chf, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail))
      Fail(tx, ty, "the surface heights");
    if (poly->npolys == 0) return nullptr;
    // Vertex indices are 16-bit and 0xffff marks an unused polygon corner, so the count must stay
    // below it.
    if (poly->nverts >= 0xffff) Fail(tx, ty, "more than 65535 vertices (lower tileSize)");
    for (int i = 0; i < poly->npolys; ++i) poly->flags[i] = poly->areas[i] ? kWalkableFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = poly->verts;
    params.vertCount = poly->nverts;
    params.polys = poly->polys;
    params.polyAreas = poly->areas;
    params.polyFlags = poly->flags;
    params.polyCount = poly->npolys;
    params.nvp = poly->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in world units, unlike their cell counts in cfg.
    params.walkableHeight = s_.agentHeight;
    params.walkableRadius = s_.agentRadius;
    params.walkableClimb = s_.maxClimb;
    params.tileX = tx;
    params.tileY = ty;
    params.tileLayer = 0;
    // Taken from the polygon mesh and not from cfg: Recast has removed the border there, and the
    // vertices are relative to these bounds.
    rcVcopy(params.bmin, poly->bmin);
    rcVcopy(params.bmax, poly->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    if (!dtCreateNavMeshData(&params, &data, size)) Fail(tx, ty, "the tile data");
    return data;
  }

 private:
  [[noreturn]] static void Fail(int tx, int ty, const char* step) {
    throw NavMeshError("navigation mesh: tile (" + std::to_string(tx) + ", " + std::to_string(ty) +
                       "): could not build " + step + " (out of memory or too large)");
  }

  const NavMeshSettings& s_;
  rcContext ctx_;
  rcConfig cfg_;
  float origin_[3];
  float min_y_, max_y_;
  std::vector<float> verts_;
  std::vector<int> tris_;
  std::vector<int> tile_indices_;
  std::vector<unsigned char> areas_;
};

void Check(bool ok, const std::string& what) {
  if (!ok) throw NavMeshError("navigation mesh: " + what);
}

// Runs before anything divides by the cell sizes. A NaN fails every comparison here and so is
// refused too.
void CheckSettings(const NavMeshSettings& s) {
  Check(s.agentRadius >= 0, "agentRadius must be >= 0");
  Check(s.agentHeight > 0, "agentHeight must be > 0");
  Check(s.maxClimb >= 0, "maxClimb must be >= 0");
  Check(s.maxSlope >= 0 && s.maxSlope <= 90, "maxSlope must be 0 to 90");
  Check(s.cellSize > 0, "cellSize must be > 0");
  Check(s.cellHeight > 0, "cellHeight must be > 0");
  Check(s.tileSize >= 16 && s.tileSize <= 1024, "tileSize must be 16 to 1024");
  Check(s.minRegionArea >= 0, "minRegionArea must be >= 0");
}

// The holder frees the mesh if init fails; on success the raw pointer passes to the caller, which
// must give it an owner.
dtNavMesh* InitMesh(const dtNavMeshParams& params) {
  std::unique_ptr<dtNavMesh, NavMeshFree> mesh(dtAllocNavMesh());
  Check(mesh && dtStatusSucceed(mesh->init(&params)), "out of memory for the tile grid");
  return mesh.release();
}

}  // namespace

std::unique_ptr<NavMesh> NavMeshBuilder::Build(const NavMeshGeometry& geometry,
                                               const NavMeshSettings& settings) {
  CheckSettings(settings);
  Check(geometry.indices.size() % 3 == 0, "the index count is not a multiple of 3");
  for (std::uint32_t i : geometry.indices)
    Check(i < geometry.vertices.size(), "index " + std::to_string(i) + " is past the " +
                                            std::to_string(geometry.vertices.size()) + " vertices");
  for (const glm::vec3& v : geometry.vertices)
    Check(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z),
          "a vertex is not a finite number");

  // One tile slot that stays unfilled makes a valid mesh with no polygons. Past this point there
  // is an index, and it was checked, so vertices[0] exists.
  if (geometry.empty()) {
    dtNavMeshParams params{};
    params.tileWidth = params.tileHeight = settings.tileSize * settings.cellSize;
    params.maxTiles = 1;
    params.maxPolys = 1;
    return std::make_unique<NavMesh>(InitMesh(params));
  }

  float bmin[3], bmax[3];
  rcCalcBounds(&geometry.vertices[0].x, static_cast<int>(geometry.vertices.size()), bmin, bmax);
  int gw = 0, gh = 0;
  rcCalcGridSize(bmin, bmax, settings.cellSize, &gw, &gh);
  // A world too wide for the tile numbers gets larger tiles, not a refusal.
  int tile_size = settings.tileSize;
  // Division rounded up: 130 cells in tiles of 64 give 193 / 64 = 3. The lambdas read tile_size
  // afresh, so they follow the doubling below.
  auto tiles_x = [&] { return (gw + tile_size - 1) / tile_size; };
  auto tiles_z = [&] { return (gh + tile_size - 1) / tile_size; };
  // For 20000 x 20000 cells, tiles of 64 give 313 x 313 = 97969, over the limit of 16384; 128
  // gives 24649, and 256 gives 6241, which fits.
  while (static_cast<long>(tiles_x()) * tiles_z() > (1L << kMaxTileBits) && tile_size < 1024)
    tile_size *= 2;
  // Geometry with no extent along an axis, such as a single wall, counts 0 cells there but still
  // needs one tile.
  const int tw = std::max(1, tiles_x()), th = std::max(1, tiles_z());
  Check(static_cast<long>(tw) * th <= (1L << kMaxTileBits),
        "the world is too large (" + std::to_string(tw) + " x " + std::to_string(th) + " tiles)");

  TileBuilder builder(geometry, settings, bmin, bmax, tile_size);
  dtNavMeshParams params{};
  rcVcopy(params.orig, bmin);
  params.tileWidth = params.tileHeight = builder.tileWorldSize();
  // More tiles leave fewer polygons for each: 10 x 7 = 70 tiles take 7 bits, so 128 slots, and the
  // other 15 bits allow 32768 polygons per tile.
  const int tile_bits = IntLog2(static_cast<unsigned>(tw * th));
  params.maxTiles = 1 << tile_bits;
  params.maxPolys = 1 << (kRefBits - tile_bits);
  auto mesh = std::make_unique<NavMesh>(InitMesh(params));

  // Each triangle goes to every tile its footprint, widened by the border, touches.
  std::vector<std::vector<int>> bins(static_cast<std::size_t>(tw) * th);
  const float tile_world = builder.tileWorldSize(), border = builder.borderWorldSize();
  const auto& v = geometry.vertices;
  const auto& idx = geometry.indices;
  for (std::size_t t = 0; t < geometry.triangleCount(); ++t) {
    const glm::vec3 &a = v[idx[t * 3]], &b = v[idx[t * 3 + 1]], &c = v[idx[t * 3 + 2]];
    const float x0 = std::min({a.x, b.x, c.x}) - border, x1 = std::max({a.x, b.x, c.x}) + border;
    const float z0 = std::min({a.z, b.z, c.z}) - border, z1 = std::max({a.z, b.z, c.z}) + border;
    // With tiles 20 wide, a border of 1.5 and bmin at 0, a triangle from x 19 to 25 widens to 17.5
    // to 26.5 and lands in tiles 0 and 1. The clamp drops the border's reach beyond the grid.
    const int tx0 = std::max(0, static_cast<int>(std::floor((x0 - bmin[0]) / tile_world)));
    const int tx1 = std::min(tw - 1, static_cast<int>(std::floor((x1 - bmin[0]) / tile_world)));
    const int tz0 = std::max(0, static_cast<int>(std::floor((z0 - bmin[2]) / tile_world)));
    const int tz1 = std::min(th - 1, static_cast<int>(std::floor((z1 - bmin[2]) / tile_world)));
    for (int tz = tz0; tz <= tz1; ++tz)
      for (int tx = tx0; tx <= tx1; ++tx) bins[tz * tw + tx].push_back(static_cast<int>(t));
  }
  for (int tz = 0; tz < th; ++tz) {
    for (int tx = 0; tx < tw; ++tx) {
      const auto& tris = bins[tz * tw + tx];
      if (tris.empty()) continue;
      int size = 0;
      unsigned char* data = builder.Build(tx, tz, tris, &size);
      if (!data) continue;
      // With DT_TILE_FREE_DATA the mesh frees the data later, but only once the tile is added;
      // after a failure it is still ours to free before throwing.
      if (dtStatusFailed(mesh->detour().addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
        dtFree(data);
        Check(false, "could not add tile (" + std::to_string(tx) + ", " + std::to_string(tz) + ")");
      }
    }
  }
  return mesh;
}

}  // namespace sl
