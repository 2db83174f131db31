// What navigation reads: the static solid colliders of the open scene and
// their shapes in world space.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <ostream>

#include "physics_test_util.h"

namespace sl::physics_test {
namespace {

using WorldShapeTest = PhysicsTest;

// Builds colliders in a scene and checks the geometry they report in world space: which ones the
// static walk visits, the shape and triangles they yield, and the nearest point to a query.
// StaticNames keeps the visiting order, so comparing its result fixes that order too. The triangle
// and box tests run over tables that pair a factory or a query with the values expected of it.
std::vector<std::string> StaticNames(PhysicsWorld& world) {
  std::vector<std::string> names;
  world.ForEachStaticCollider([&](Collider& c) { names.push_back(c.entity().name()); });
  return names;
}

TEST_F(WorldShapeTest, OnlyStaticSolidCollidersInPlayAreListed) {
  Box("Wall", {0, 0, 0}, {1, 1, 1});
  Box("Zone", {0, 0, 0}, {1, 1, 1}).SetTrigger(true);
  // A RigidBody is enough to take a collider off the static list: the kinematic Door is left out
  // just like Crate.
  Box("Crate", {0, 0, 0}, {1, 1, 1}).entity().AddComponent<RigidBody>();
  Box("Door", {0, 0, 0}, {1, 1, 1}).entity().AddComponent<RigidBody>()->SetKinematic(true);
  Box("Off", {0, 0, 0}, {1, 1, 1}).SetEnabled(false);
  Box("Hidden", {0, 0, 0}, {1, 1, 1}).entity().SetActive(false);
  Sphere("Rock", {0, 0, 0}, 1);
  EXPECT_EQ(StaticNames(world()), (std::vector<std::string>{"Wall", "Rock"}));
  int all = 0;
  world().ForEachCollider([&](Collider&) { ++all; });
  // The wider walk still counts the trigger and the two with bodies: Wall, Zone, Crate, Door and
  // Rock. Off and Hidden are in neither walk.
  EXPECT_EQ(all, 5);
}

TEST_F(WorldShapeTest, ShapesAreReportedWhereTheyStandInTheWorld) {
  Entity& parent = Make("Parent", {10, 0, 0});
  parent.transform().SetEulerAngles({0, 90, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  Entity& e = engine.CreateEntity("Box", &parent);
  // The parent's scale makes the offset (0, 0, 2), its quarter turn about y swings +z to +x, and
  // its position adds 10.
  e.transform().SetLocalPosition({0, 0, 1});  // world (12, 0, 0)
  auto* box = e.AddComponent<BoxCollider>();
  box->SetSize({1, 2, 3});
  box->SetCenter({0, 1, 0});
  WorldShape s = box->worldShape();
  EXPECT_EQ(s.kind, ShapeKind::kBox);
  EXPECT_NEAR(glm::distance(s.center, glm::vec3(12, 2, 0)), 0, 1e-5f);
  // Half of (1, 2, 3) times scale 2 is (1, 2, 3) again. The extents follow the box's own axes,
  // because the turn is carried in rotation.
  EXPECT_NEAR(glm::distance(s.halfExtents, glm::vec3(1, 2, 3)), 0, 1e-5f);
  // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
  EXPECT_NEAR(std::abs(glm::dot(s.rotation, parent.transform().rotation())), 1, 1e-5f);

  auto* capsule = Make("Post", {0, 5, 0}).AddComponent<CapsuleCollider>();
  capsule->SetDirection(0);
  capsule->SetHeight(4);
  s = capsule->worldShape();
  EXPECT_EQ(s.kind, ShapeKind::kCapsule);
  EXPECT_FLOAT_EQ(s.height, 4);
  EXPECT_FLOAT_EQ(s.radius, 0.5f);
  // Its axis, the rotation's y, lies along the object's x.
  EXPECT_NEAR(glm::distance(s.rotation * glm::vec3(0, 1, 0), glm::vec3(1, 0, 0)), 0, 1e-5f);

  auto* mesh = Make("Ramp", {0, 0, 3}).AddComponent<MeshCollider>();
  mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
  s = mesh->worldShape();
  ASSERT_EQ(s.triangles.size(), 3u);
  EXPECT_EQ(s.triangles[1], glm::vec3(1, 0, 3));
  EXPECT_EQ(mesh->WorldTriangles(), s.triangles);
}

// make adds the collider to an entity already placed and turned. inner is the distance required of
// each corner; outer only places a point that must lie outside.
struct TriangleCase {
  const char* name;
  std::function<Collider*(Entity&)> make;
  std::size_t triangles;
  float inner, outer;  // every corner's distance from the surface's centre or core
};

void PrintTo(const TriangleCase& c, std::ostream* os) {
  *os << c.name;
}

const TriangleCase kTriangleCases[] = {
    {"Box",
     [](Entity& e) -> Collider* {
       auto* b = e.AddComponent<BoxCollider>();
       b->SetSize({2, 2, 2});
       return b;
     },
     12, std::sqrt(3.0f), std::sqrt(3.0f)},
    {"Sphere",
     [](Entity& e) -> Collider* {
       auto* s = e.AddComponent<SphereCollider>();
       s->SetRadius(1);
       return s;
     },
     16 * 2 * 7, 1, 1},
    {"Capsule",
     [](Entity& e) -> Collider* {
       auto* c = e.AddComponent<CapsuleCollider>();
       c->SetRadius(1);
       c->SetHeight(4);
       return c;
     },
     16 * 2 * 8, 1, 1},
};

class TriangleTest : public PhysicsTest, public ::testing::WithParamInterface<TriangleCase> {};

TEST_P(TriangleTest, TrianglesFaceOutwardsAndLieOnTheSurface) {
  const TriangleCase& c = GetParam();
  Entity& e = Make("Shape", {3, 4, 5});
  e.transform().SetEulerAngles({30, 40, 50});
  Collider* collider = c.make(e);
  const WorldShape shape = collider->worldShape();
  const std::vector<glm::vec3> t = collider->WorldTriangles();
  ASSERT_EQ(t.size(), 3 * c.triangles);
  const glm::vec3 axis = shape.rotation * glm::vec3(0, 1, 0);
  // Half the straight part between the caps, for the capsule 4 / 2 - 1 = 1. The max keeps it from
  // going negative, as std::clamp is undefined when its lower bound exceeds the upper.
  const float half = std::max(0.0f, shape.height / 2 - shape.radius);
  auto core_distance = [&](glm::vec3 p) {
    if (shape.kind == ShapeKind::kBox) return glm::distance(p, shape.center);
    const float along = std::clamp(glm::dot(p - shape.center, axis), -half, half);
    return glm::distance(p, shape.center + along * axis);
  };
  for (std::size_t i = 0; i < t.size(); i += 3) {
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(core_distance(t[i + k]), c.inner, 1e-4f);
      EXPECT_TRUE(collider->ContainsPoint(t[i + k]));
    }
    // Counter-clockwise corners, seen from outside, give an outward normal. Its length is twice
    // the area, so near zero means a collapsed triangle.
    const glm::vec3 n = glm::cross(t[i + 1] - t[i], t[i + 2] - t[i]);
    ASSERT_GT(glm::length(n), 1e-6f) << "degenerate triangle " << i / 3;
    const glm::vec3 mid = (t[i] + t[i + 1] + t[i + 2]) / 3.0f;
    EXPECT_GT(glm::dot(n, mid - shape.center), 0) << "triangle " << i / 3 << " faces inwards";
  }
  // For the capsule this is (1 + 0.6) x 2 = 3.2 above the centre, past the 2 its tip can reach at
  // any angle.
  EXPECT_FALSE(collider->ContainsPoint(shape.center + glm::vec3(0, c.outer + 0.6f, 0) * 2.0f));
}

INSTANTIATE_TEST_SUITE_P(Shapes, TriangleTest, ::testing::ValuesIn(kTriangleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What explosions measure their falloff by: the nearest point of a turned,
// scaled shape, and the point itself from inside.
struct ClosestCase {
  const char* name;
  glm::vec3 query;
  glm::vec3 expected;
};

void PrintTo(const ClosestCase& c, std::ostream* os) {
  *os << c.name;
}

// A box 2 x 4 x 6 at (10, 0, 0), turned 90 degrees about y: its world x
// extent is 3 each way, its z extent 1 each way.
const ClosestCase kBoxCases[] = {
    {"outside along world x", {20, 0, 0}, {13, 0, 0}},
    {"outside along world z", {10, 0, 5}, {10, 0, 1}},
    {"outside beyond a corner", {20, 9, 5}, {13, 2, 1}},
    {"inside", {11, 1, 0.5f}, {11, 1, 0.5f}},
};

class ClosestPointBoxTest : public PhysicsTest,
                            public ::testing::WithParamInterface<ClosestCase> {};

TEST_P(ClosestPointBoxTest, IsOnTheTurnedBoxOrThePointInside) {
  Entity& e = Make("Box", {10, 0, 0});
  e.transform().SetEulerAngles({0, 90, 0});
  e.AddComponent<BoxCollider>()->SetSize({2, 4, 6});
  // A quarter turn keeps the faces along the world axes, so the answer is the query clamped to x 7
  // to 13, y -2 to 2 and z -1 to 1.
  const glm::vec3 got = e.GetComponent<BoxCollider>()->ClosestPoint(GetParam().query);
  EXPECT_NEAR(glm::distance(got, GetParam().expected), 0, 1e-4f)
      << got.x << ", " << got.y << ", " << got.z;
}

INSTANTIATE_TEST_SUITE_P(Points, ClosestPointBoxTest, ::testing::ValuesIn(kBoxCases),
                         [](const auto& info) {
                           // GoogleTest wants names of letters, digits and underscores, so
                           // "outside along world x" becomes outside_along_world_x. Names must
                           // still differ after this.
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST_F(WorldShapeTest, ClosestPointOfSpheresAndCapsulesLiesOnTheirSurface) {
  // The radius scales with the largest scale factor: 0.5 x 3.
  Entity& ball = Make("Ball", {0, 0, 0});
  ball.transform().SetLocalScale({1, 3, 1});
  ball.AddComponent<SphereCollider>()->SetRadius(0.5f);
  auto* sphere = ball.GetComponent<SphereCollider>();
  // The ball stays round under uneven scale: z is scaled by 1, yet the surface lies 1.5 away along
  // it.
  EXPECT_NEAR(glm::distance(sphere->ClosestPoint({0, 0, 10}), glm::vec3(0, 0, 1.5f)), 0, 1e-4f);
  EXPECT_NEAR(glm::distance(sphere->ClosestPoint({0, 1, 0}), glm::vec3(0, 1, 0)), 0, 1e-6f);

  // Along x, 4 end to end with radius 0.5: the straight part runs x -1.5 to 1.5.
  auto* capsule = Make("Post", {0, 5, 0}).AddComponent<CapsuleCollider>();
  capsule->SetDirection(0);
  capsule->SetHeight(4);
  // The nearest core point is (1, 5, 0), and the radius is added towards the query. For (9, 5, 0)
  // the core stops at x 1.5, so the cap ends at 2.
  EXPECT_NEAR(glm::distance(capsule->ClosestPoint({1, 9, 0}), glm::vec3(1, 5.5f, 0)), 0, 1e-4f);
  EXPECT_NEAR(glm::distance(capsule->ClosestPoint({9, 5, 0}), glm::vec3(2, 5, 0)), 0, 1e-4f);
  EXPECT_NEAR(glm::distance(capsule->ClosestPoint({-1, 5.2f, 0}), glm::vec3(-1, 5.2f, 0)), 0,
              1e-6f);
}

TEST_F(WorldShapeTest, ClosestPointOfAMeshIsItsNearestCorner) {
  auto* quad = Make("Quad", {0, 0, 4}).AddComponent<MeshCollider>();
  // Two triangles share the diagonal from corner 0 to corner 2. The object's position puts the
  // quad at z 4.
  quad->SetMesh({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}, {0, 1, 2, 0, 2, 3});
  EXPECT_NEAR(glm::distance(quad->ClosestPoint({5, 5, 0}), glm::vec3(1, 1, 4)), 0, 1e-5f);
}

}  // namespace
}  // namespace sl::physics_test
