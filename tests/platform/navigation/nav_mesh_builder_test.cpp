// Building navigation meshes from triangles: boxes face outwards, a floor is
// walkable up to the agent margin, obstacles cut holes that paths go round,
// wide worlds are tiled and stay connected, and bad input is refused with a
// reason.

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "nav_world.h"
#include "platform/navigation/nav_mesh_builder.h"
#include "platform/physics/collider.h"

namespace sl::nav_test {
namespace {

// Turns small triangle sets into navigation meshes and checks them only through queries: nearest
// points, paths, polygon and tile counts. The geometry tests come first, since the builder relies
// on triangle winding to tell a floor from a ceiling. The mesh tests then build from the shared
// floor and wall and compare results with distances worked out from those boxes. The parameterised
// suite at the end feeds one fault per case and expects an exception that names it. kSearch is the
// reach given to most queries.
const glm::vec3 kSearch(2, 2, 2);

TEST(NavMeshGeometryTest, BoxFacesPointOutwards) {
  NavMeshGeometry g;
  const glm::quat turn = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
  const glm::vec3 center(1, 2, 3);
  g.AddBox(center, glm::vec3(1, 2, 3), turn);
  ASSERT_EQ(g.triangleCount(), 12u);
  for (std::size_t t = 0; t < 12; ++t) {
    const glm::vec3 a = g.vertices[g.indices[t * 3]], b = g.vertices[g.indices[t * 3 + 1]],
                    c = g.vertices[g.indices[t * 3 + 2]];
    // The direction comes from the winding alone. Its length doesn't matter, as only the sign of
    // the dot product is tested.
    const glm::vec3 normal = glm::cross(b - a, c - a);
    // The box is convex, so an outward normal points the same way as the line from the box centre
    // to the triangle's centroid.
    EXPECT_GT(glm::dot(normal, (a + b + c) / 3.0f - center), 0) << "triangle " << t;
  }
}

TEST(NavMeshGeometryTest, AMirroringPlacementKeepsFacesUp) {
  // One upward-facing quad, placed with a negative x scale.
  const std::vector<glm::vec3> quad = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}};
  const std::vector<std::uint32_t> tris = {0, 1, 2, 0, 2, 3};
  NavMeshGeometry g;
  // Mirroring x reverses the winding. With the index order unchanged, the first triangle's edges
  // would be (0, 0, 10) and (-10, 0, 10), whose cross product has y = -100, so AddMesh has to swap
  // the order to keep the face up.
  g.AddMesh(quad, tris, glm::scale(glm::mat4(1), glm::vec3(-1, 1, 1)));
  for (std::size_t t = 0; t < 2; ++t) {
    const glm::vec3 a = g.vertices[g.indices[t * 3]], b = g.vertices[g.indices[t * 3 + 1]],
                    c = g.vertices[g.indices[t * 3 + 2]];
    EXPECT_GT(glm::cross(b - a, c - a).y, 0);
  }
  auto mesh = NavMeshBuilder::Build(g, NavMeshSettings{});
  EXPECT_FALSE(mesh->empty());
}

TEST(NavMeshBuilderTest, AFloorIsWalkableUpToTheAgentMargin) {
  auto mesh = NavMeshBuilder::Build(Floor(), NavMeshSettings{});
  ASSERT_FALSE(mesh->empty());
  auto centre = mesh->NearestPoint(glm::vec3(0, 0, 0), kSearch);
  ASSERT_TRUE(centre);
  EXPECT_NEAR(centre->position.y, 0, 0.2);
  // The edge is pulled in by about the agent radius (0.5 m: two 0.25 m cells).
  auto edge = mesh->NearestPoint(glm::vec3(10, 0, 0), kSearch);
  ASSERT_TRUE(edge);
  EXPECT_GT(edge->position.x, 10 - 0.9f);
  EXPECT_LT(edge->position.x, 10 - 0.4f);
  // The box's underside is no floor.
  EXPECT_FALSE(mesh->NearestPoint(glm::vec3(0, -3, 0), glm::vec3(1, 1, 1)));
}

TEST(NavMeshBuilderTest, APathGoesRoundAnObstacle) {
  auto mesh = NavMeshBuilder::Build(FloorWithWall(), NavMeshSettings{});
  const NavMeshPath path = mesh->FindPath(glm::vec3(-5, 0, 0), glm::vec3(5, 0, 0), kSearch);
  ASSERT_TRUE(path.complete);
  // Two corners would be a straight line; a detour needs at least one turn between start and goal.
  ASSERT_GE(path.corners.size(), 3u);
  for (std::size_t i = 1; i < path.corners.size(); ++i)
    EXPECT_FALSE(kWall.Crossed(path.corners[i - 1], path.corners[i])) << "leg " << i;
  // Round an end of the wall: at least 2 x sqrt(5² + 3.5²).
  EXPECT_GT(path.Length(), 12.0f);
  EXPECT_LT(path.Length(), 14.0f);
  // The wall's top is narrower than an agent: no mesh there, the nearest
  // point is on the floor beside it.
  auto top = mesh->NearestPoint(glm::vec3(0, 2, 0), kSearch);
  ASSERT_TRUE(top);
  EXPECT_NEAR(top->position.y, 0, 0.2);
  EXPECT_GT(std::abs(top->position.x), 0.5f);
}

TEST(NavMeshBuilderTest, AWideWorldIsTiledAndStaysConnected) {
  NavMeshSettings settings;
  settings.tileSize = 32;  // 8 m tiles over a 60 m floor
  auto mesh = NavMeshBuilder::Build(Floor(30), settings);
  // 60 m / 8 m is 7.5, so 8 tiles a side and 64 in all.
  EXPECT_GE(mesh->tileCount(), 64);
  const NavMeshPath path = mesh->FindPath(glm::vec3(-28, 0, -28), glm::vec3(28, 0, 28), kSearch);
  ASSERT_TRUE(path.complete);
  // The straight diagonal is about 79.2 m, so a missing link between tiles would show as an
  // incomplete path or a detour.
  EXPECT_NEAR(path.Length(), glm::distance(glm::vec3(-28, 0, -28), glm::vec3(28, 0, 28)), 0.5);
}

// A level's colliders lie within kMaxColliderReach of the origin, so the
// widest level the loader takes, at the default settings, has a mesh.
TEST(NavMeshBuilderTest, AWorldAsWideAsAColliderMayReachIsBuilt) {
  NavMeshGeometry world = Floor();
  const float edge = kMaxColliderReach - 0.5f;
  for (const glm::vec3 at : {glm::vec3(edge, 0, edge), glm::vec3(-edge, 0, -edge),
                             glm::vec3(edge, 0, -edge), glm::vec3(-edge, 0, edge)})
    world.AddBox(at, glm::vec3(0.5f));
  auto mesh = NavMeshBuilder::Build(world, NavMeshSettings{});
  const NavMeshPath path = mesh->FindPath(glm::vec3(-8, 0, -8), glm::vec3(8, 0, 8), kSearch);
  ASSERT_TRUE(path.complete);
  EXPECT_NEAR(path.Length(), glm::distance(glm::vec3(-8, 0, -8), glm::vec3(8, 0, 8)), 0.5);
}

TEST(NavMeshBuilderTest, NoGeometryGivesAnEmptyMesh) {
  // No triangles is valid input: the result is a mesh that can be queried and finds nothing.
  auto mesh = NavMeshBuilder::Build(NavMeshGeometry{}, NavMeshSettings{});
  EXPECT_TRUE(mesh->empty());
  EXPECT_FALSE(mesh->NearestPoint(glm::vec3(0), kSearch));
  EXPECT_TRUE(mesh->FindPath(glm::vec3(0), glm::vec3(1, 0, 0), kSearch).corners.empty());
}

TEST(NavMeshBuilderTest, TheSameInputGivesTheSameMesh) {
  auto a = NavMeshBuilder::Build(FloorWithWall(), NavMeshSettings{});
  auto b = NavMeshBuilder::Build(FloorWithWall(), NavMeshSettings{});
  EXPECT_EQ(a->polygonCount(), b->polygonCount());
  // Start and goal mirror each other through the origin, so both ways round the wall are about
  // equally long (12.3 m). The choice between them must fall the same way in each build.
  const auto pa = a->FindPath(glm::vec3(-5, 0, 1), glm::vec3(5, 0, -1), kSearch).corners;
  const auto pb = b->FindPath(glm::vec3(-5, 0, 1), glm::vec3(5, 0, -1), kSearch).corners;
  EXPECT_EQ(pa, pb);
}

struct BadInput {
  const char* name;
  NavMeshGeometry geometry;
  NavMeshSettings settings;
  const char* message;
};

class NavMeshBuilderRefusal : public ::testing::TestWithParam<BadInput> {};

TEST_P(NavMeshBuilderRefusal, SaysWhy) {
  try {
    // Returning at all is a failure, and an exception of another type isn't caught here, so it
    // fails the test too.
    NavMeshBuilder::Build(GetParam().geometry, GetParam().settings);
    FAIL() << "built";
  } catch (const NavMeshError& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr(GetParam().message));
  }
}

NavMeshGeometry WithIndexPastTheEnd() {
  NavMeshGeometry g = Floor();
  // A whole triangle is added, so the index count stays a multiple of three and only the range is
  // wrong.
  g.indices.insert(g.indices.end(), {0, 1, 99});
  return g;
}
NavMeshGeometry WithNotANumber() {
  NavMeshGeometry g = Floor();
  g.AddTriangle(glm::vec3(0), glm::vec3(std::nanf(""), 0, 0), glm::vec3(0, 0, 1));
  return g;
}
// Changes one float setting and leaves the others at their defaults, so a refusal can only come
// from that field.
NavMeshSettings With(float NavMeshSettings::*field, float value) {
  NavMeshSettings s;
  s.*field = value;
  return s;
}
NavMeshSettings WithTileSize(int size) {
  NavMeshSettings s;
  s.tileSize = size;
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NavMeshBuilderRefusal,
    ::testing::Values(
        BadInput{"IndexPastTheEnd", WithIndexPastTheEnd(), {}, "index 99 is past the 8 vertices"},
        BadInput{"NotANumber", WithNotANumber(), {}, "a vertex is not a finite number"},
        BadInput{"ZeroCell", Floor(), With(&NavMeshSettings::cellSize, 0), "cellSize must be > 0"},
        BadInput{"NegativeRadius", Floor(), With(&NavMeshSettings::agentRadius, -1),
                 "agentRadius must be >= 0"},
        BadInput{"Slope", Floor(), With(&NavMeshSettings::maxSlope, 95),
                 "maxSlope must be 0 to 90"},
        BadInput{"TinyTiles", Floor(), WithTileSize(4), "tileSize must be 16 to 1024"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sl::nav_test
