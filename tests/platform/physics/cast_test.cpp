// Casts against each collider shape, layer masks, what a cast leaves out
// (start inside, triggers) and the order of all-hits results.

#include <functional>
#include <random>

#include <ostream>

#include <btBulletDynamicsCommon.h>

#include "physics_test_util.h"

namespace sl::physics_test {
namespace {

// Each test places colliders in the fixture's world, casts at them through `Physics`, and compares
// the hits with distances, points and normals worked out by hand. A table covers one target at the
// origin for ray, line and sphere casts, and a single test body runs each row. The rule tests
// after it check starts inside a collider, triggers, ordering, switched-off colliders, moves
// between casts and degenerate input. The last test throws random rays at turned shapes and checks
// the hits against geometry computed in the test and against Bullet's own ray test on the same
// world. Most casts follow a change with no engine step between, so they rely on a cast seeing the
// current state.
constexpr float kTol = 2e-3f;

// Chooses which `Physics` calls a row makes. Rays and spheres run both the nearest-hit and the
// all-hits form; a line runs only the nearest-hit form.
enum class Cast { kRay, kLine, kSphere };

// One row of the table. The last three fields keep their zero defaults in rows that expect a miss,
// and the test returns before reading them.
struct CastCase {
  const char* name;
  // Makes the target on `e` (at the origin, layer 5).
  std::function<void(Entity& e)> make;
  Cast cast;
  glm::vec3 origin;
  glm::vec3 direction;  // for a line cast, its end is origin + direction
  LayerMask mask;
  bool hits;
  // Measured along the cast in world units. For a sphere cast it is how far the centre travels:
  // from z = -10 to a face at z = -1 with radius 0.5, that is 8.5, not 9.
  float distance = 0;
  // The contact on the target's surface, so for a sphere cast it is not the sphere's centre.
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `CastCase`. Without it a failing row would be printed as raw bytes.
void PrintTo(const CastCase& c, std::ostream* os) {
  *os << c.name;
}

// Faces at -1 and +1 on each axis, so a ray from 10 away travels 9.
void MakeBox(Entity& e) {
  e.AddComponent<BoxCollider>()->SetSize({2, 2, 2});
}
void MakeSphere(Entity& e) {
  e.AddComponent<SphereCollider>()->SetRadius(1);
}
// The height includes the round ends: the tips are at y = -1.5 and 1.5, and the straight part runs
// from -1 to 1. A ray coming down from y = 10 therefore stops after 8.5, and one at y = 1.6 passes
// above.
void MakeCapsuleY(Entity& e) {
  auto* c = e.AddComponent<CapsuleCollider>();
  c->SetRadius(0.5f);
  c->SetHeight(3);
}
void MakeCapsuleX(Entity& e) {
  auto* c = e.AddComponent<CapsuleCollider>();
  c->SetRadius(0.5f);
  c->SetHeight(3);
  // Direction 0 is the x axis, which puts the tips at x = -1.5 and 1.5.
  c->SetDirection(0);
}
// A unit quad in the z = 0 plane, one winding only.
void MakeQuad(Entity& e) {
  // The winding makes the triangles' own normal +z, yet the table expects a hit from either side,
  // with the normal turned to face the caster: -z for a ray from below zero, +z for one from
  // above.
  e.AddComponent<MeshCollider>()->SetMesh({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}},
                                          {0, 1, 2, 0, 2, 3});
}
// A box offset by its centre and scaled by its object.
void MakeScaledBox(Entity& e) {
  // The scale applies to the centre offset as well as to the size. The box's centre lands at z = 2
  // and its default size of 1 becomes 2, so it spans z = 1 to 3 and a ray from z = -10 travels 11.
  e.transform().SetLocalScale({2, 2, 2});
  auto* box = e.AddComponent<BoxCollider>();
  box->SetCenter({0, 0, 1});
}

// Matches the layer the table test gives its target; changing one means changing the other.
const LayerMask kLayer5 = LayerBit(5);
const glm::vec3 kZ(0, 0, 1);

// Two rows need some arithmetic. The grazing sphere passes at x = 1.4, which is 0.4 beside the
// edge at x = 1, so its centre is still sqrt(0.5² - 0.4²) = 0.3 short of the face on contact: it
// stops at z = -1.3 after 8.7, with normal (0.8, 0, -0.6). The slanted line starts sqrt(200) =
// 14.1421 from the sphere's centre and stops one radius earlier, at 13.1421. The row with `kZ *
// 0.5f` still expects 9, because a ray's direction does not scale its reach or distance.
const CastCase kCases[] = {
    {"ray at a box", MakeBox, Cast::kRay, {0, 0, -10}, kZ, kAllLayers, true, 9, {0, 0, -1}, -kZ},
    {"ray at a box, off centre",
     MakeBox,
     Cast::kRay,
     {0.5f, 0.7f, -10},
     kZ,
     kAllLayers,
     true,
     9,
     {0.5f, 0.7f, -1},
     -kZ},
    {"ray from above at a box",
     MakeBox,
     Cast::kRay,
     {0, 10, 0},
     {0, -1, 0},
     kAllLayers,
     true,
     9,
     {0, 1, 0},
     {0, 1, 0}},
    {"ray past a box", MakeBox, Cast::kRay, {1.2f, 0, -10}, kZ, kAllLayers, false},
    {"ray short of a box",
     MakeBox,
     Cast::kRay,
     {0, 0, -10},
     kZ * 0.5f,
     kAllLayers,
     true,
     9,
     {0, 0, -1},
     -kZ},
    {"ray at a sphere",
     MakeSphere,
     Cast::kRay,
     {0, 0, -10},
     kZ,
     kAllLayers,
     true,
     9,
     {0, 0, -1},
     -kZ},
    {"ray at a capsule's side",
     MakeCapsuleY,
     Cast::kRay,
     {0, 1, -10},
     kZ,
     kAllLayers,
     true,
     9.5f,
     {0, 1, -0.5f},
     -kZ},
    {"ray at a capsule's end",
     MakeCapsuleY,
     Cast::kRay,
     {0, 10, 0},
     {0, -1, 0},
     kAllLayers,
     true,
     8.5f,
     {0, 1.5f, 0},
     {0, 1, 0}},
    {"ray above a capsule", MakeCapsuleY, Cast::kRay, {0, 1.6f, -10}, kZ, kAllLayers, false},
    {"ray along a lying capsule",
     MakeCapsuleX,
     Cast::kRay,
     {-10, 0, 0},
     {1, 0, 0},
     kAllLayers,
     true,
     8.5f,
     {-1.5f, 0, 0},
     {-1, 0, 0}},
    {"ray at a mesh's front",
     MakeQuad,
     Cast::kRay,
     {0.2f, 0.3f, -10},
     kZ,
     kAllLayers,
     true,
     10,
     {0.2f, 0.3f, 0},
     -kZ},
    {"ray at a mesh's back",
     MakeQuad,
     Cast::kRay,
     {0.2f, 0.3f, 10},
     -kZ,
     kAllLayers,
     true,
     10,
     {0.2f, 0.3f, 0},
     kZ},
    {"ray past a mesh", MakeQuad, Cast::kRay, {1.5f, 0, -10}, kZ, kAllLayers, false},
    {"ray at a scaled, offset box",
     MakeScaledBox,
     Cast::kRay,
     {0, 0, -10},
     kZ,
     kAllLayers,
     true,
     11,
     {0, 0, 1},
     -kZ},
    {"ray with the target's layer",
     MakeBox,
     Cast::kRay,
     {0, 0, -10},
     kZ,
     kLayer5,
     true,
     9,
     {0, 0, -1},
     -kZ},
    {"ray without the target's layer", MakeBox, Cast::kRay, {0, 0, -10}, kZ, ~kLayer5, false},
    {"ray with no layers", MakeBox, Cast::kRay, {0, 0, -10}, kZ, 0, false},
    {"line to a box",
     MakeBox,
     Cast::kLine,
     {0, 0, -10},
     kZ * 10.0f,
     kAllLayers,
     true,
     9,
     {0, 0, -1},
     -kZ},
    {"line ending short of a box", MakeBox, Cast::kLine, {0, 0, -10}, kZ * 8.9f, kAllLayers, false},
    {"line to a sphere, slanted",
     MakeSphere,
     Cast::kLine,
     {-10, 0, -10},
     {10, 0, 10},
     kAllLayers,
     true,
     13.1421f,
     {-0.7071f, 0, -0.7071f},
     {-0.7071f, 0, -0.7071f}},
    {"line to a capsule",
     MakeCapsuleY,
     Cast::kLine,
     {10, -1, 0},
     {-10, 0, 0},
     kAllLayers,
     true,
     9.5f,
     {0.5f, -1, 0},
     {1, 0, 0}},
    {"line to a mesh",
     MakeQuad,
     Cast::kLine,
     {0, 0, -5},
     {0, 0, 10},
     kAllLayers,
     true,
     5,
     {0, 0, 0},
     -kZ},
    {"line without the target's layer",
     MakeSphere,
     Cast::kLine,
     {0, 0, -10},
     kZ * 20.0f,
     ~kLayer5,
     false},
    {"sphere at a box",
     MakeBox,
     Cast::kSphere,
     {0, 0, -10},
     kZ,
     kAllLayers,
     true,
     8.5f,
     {0, 0, -1},
     -kZ},
    {"sphere grazing a box's edge",
     MakeBox,
     Cast::kSphere,
     {1.4f, 0, -10},
     kZ,
     kAllLayers,
     true,
     8.5f + 0.5f - 0.3f,
     {1, 0, -1},
     {0.4f / 0.5f, 0, -0.3f / 0.5f}},
    {"sphere past a box", MakeBox, Cast::kSphere, {1.6f, 0, -10}, kZ, kAllLayers, false},
    {"sphere at a sphere",
     MakeSphere,
     Cast::kSphere,
     {0, 0, -10},
     kZ,
     kAllLayers,
     true,
     8.5f,
     {0, 0, -1},
     -kZ},
    {"sphere at a capsule",
     MakeCapsuleY,
     Cast::kSphere,
     {0, -1, -10},
     kZ,
     kAllLayers,
     true,
     9,
     {0, -1, -0.5f},
     -kZ},
    {"sphere at a mesh",
     MakeQuad,
     Cast::kSphere,
     {0, 0, -10},
     kZ,
     kAllLayers,
     true,
     9.5f,
     {0, 0, 0},
     -kZ},
    {"sphere without the target's layer", MakeBox, Cast::kSphere, {0, 0, -10}, kZ, ~kLayer5, false},
};

// `PhysicsTest` already brings in GoogleTest's `Test` base, so the parameter comes from
// `WithParamInterface`; `TestWithParam` would add a second one.
class CastTableTest : public PhysicsTest, public ::testing::WithParamInterface<CastCase> {};

TEST_P(CastTableTest, HitsWhatStandsInTheWay) {
  const CastCase& c = GetParam();
  Entity& target = Make("Target", {0, 0, 0}, 5);
  c.make(target);
  std::optional<RaycastHit> hit;
  // Stays empty for a line cast, which the checks below allow for.
  std::vector<RaycastHit> all;
  switch (c.cast) {
    case Cast::kRay:
      // A reach of 20 from 10 away goes right past the target, so a miss in the table comes from
      // aim or mask, not from a short cast.
      hit = Physics::Raycast(c.origin, c.direction, 20, c.mask);
      all = Physics::RaycastAll(c.origin, c.direction, 20, c.mask);
      break;
    case Cast::kLine:
      // The direction's length counts here: `kZ * 8.9f` from z = -10 ends at -1.1, just short of
      // the box's face at -1.
      hit = Physics::Linecast(c.origin, c.origin + c.direction, c.mask);
      break;
    case Cast::kSphere:
      // The radius of 0.5 is built into the expected values of the sphere rows.
      hit = Physics::SphereCast(c.origin, 0.5f, c.direction, 20, c.mask);
      all = Physics::SphereCastAll(c.origin, 0.5f, c.direction, 20, c.mask);
      break;
  }
  // An assertion rather than an expectation, because the lines below dereference `hit`.
  ASSERT_EQ(hit.has_value(), c.hits);
  if (c.cast != Cast::kLine) {
    ASSERT_EQ(all.size(), c.hits ? 1u : 0u);
  }
  if (!c.hits) return;
  EXPECT_EQ(hit->collider, target.GetComponent<Collider>());
  EXPECT_EQ(&hit->entity(), &target);
  // The target gets a collider but no rigid body, so the hit has none to name.
  EXPECT_EQ(hit->rigidBody, nullptr);
  EXPECT_NEAR(hit->distance, c.distance, kTol);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(hit->point[i], c.point[i], kTol) << "point axis " << i;
    EXPECT_NEAR(hit->normal[i], c.normal[i], kTol) << "normal axis " << i;
  }
  // The all-hits form has to find the same collider at the same distance as the nearest-hit form.
  if (!all.empty()) {
    EXPECT_EQ(all[0].collider, hit->collider);
    EXPECT_NEAR(all[0].distance, hit->distance, kTol);
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, CastTableTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CastCase>& info) {
                           // GoogleTest takes only letters, digits and underscores in a test name,
                           // so the rest is dropped: "ray at a box" becomes "rayatabox". Two rows
                           // whose names differ only in spaces or punctuation would clash.
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

// --- what casts leave out ---

using CastRulesTest = PhysicsTest;

TEST_F(CastRulesTest, ACastStartingInsideAColliderDoesNotReportIt) {
  // Each enclosure holds the start; a wall stands beyond it.
  Box("Wall", {0, 0, 10}, {10, 10, 1});
  Box("InBox", {0, 0, 0}, {2, 2, 2});
  Sphere("InSphere", {0, 0, 0}, 1.5f);
  auto* capsule = Make("InCapsule", {0, 0, 0}).AddComponent<CapsuleCollider>();
  capsule->SetHeight(4);
  // Off centre on each axis but only about 0.37 from the origin, so well inside the box and the
  // sphere.
  const glm::vec3 origin(0.1f, 0.2f, 0.3f);
  const glm::vec3 z(0, 0, 1);

  auto ray = Physics::Raycast(origin, z, 50);
  ASSERT_TRUE(ray);
  EXPECT_EQ(ray->entity().name(), "Wall");
  // The wall's near face is at z = 9.5 and the start at z = 0.3, so 9.2 remains.
  EXPECT_NEAR(ray->distance, 9.5f - 0.3f, kTol);
  auto line = Physics::Linecast(origin, origin + 50.0f * z);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->entity().name(), "Wall");
  auto rays = Physics::RaycastAll(origin, z, 50);
  ASSERT_EQ(rays.size(), 1u);
  EXPECT_EQ(rays[0].entity().name(), "Wall");
  auto sphere = Physics::SphereCast(origin, 0.25f, z, 50);
  ASSERT_TRUE(sphere);
  EXPECT_EQ(sphere->entity().name(), "Wall");
  // As for the ray, less the sphere's radius, since the centre stops that far before the wall.
  EXPECT_NEAR(sphere->distance, 9.5f - 0.3f - 0.25f, kTol);

  // Started outside, the same enclosures are hit.
  auto from_outside = Physics::Raycast({0.1f, 0.2f, -20}, z, 50);
  ASSERT_TRUE(from_outside);
  // The sphere's surface on this line is at about z = -1.48, ahead of the box's face at z = -1.
  EXPECT_EQ(from_outside->entity().name(), "InSphere");
}

// The two sphere casts treat a start overlap differently: the nearest-hit form passes over it and
// reports what lies beyond, while the all-hits form lists it first.
TEST_F(CastRulesTest, ASphereCastAllReportsWhatItsStartOverlapsAtDistanceZero) {
  Box("Near", {0, 0, 0.8f}, {2, 2, 1});  // faces at z = 0.3 and 1.3: overlaps the start
  Box("Far", {0, 0, 10}, {2, 2, 1});
  Box("Aside", {5, 0, 0}, {1, 1, 1});
  const glm::vec3 z(0, 0, 1);

  auto nearest = Physics::SphereCast({0, 0, 0}, 0.5f, z, 50);
  ASSERT_TRUE(nearest);
  EXPECT_EQ(nearest->entity().name(), "Far");
  EXPECT_NEAR(nearest->distance, 9.0f, kTol);

  auto all = Physics::SphereCastAll({0, 0, 0}, 0.5f, z, 50);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].entity().name(), "Near");
  // Compared exactly, as are the point and normal, because an overlap has no contact along the way
  // to measure: it reports distance 0 and a normal straight back against the cast.
  EXPECT_EQ(all[0].distance, 0);
  EXPECT_EQ(all[0].point, glm::vec3(0, 0, 0));
  EXPECT_EQ(all[0].normal, -z);
  EXPECT_EQ(all[1].entity().name(), "Far");
  EXPECT_NEAR(all[1].distance, 9.0f, kTol);

  // Even a cast of no length reports the overlap.
  auto still = Physics::SphereCastAll({0, 0, 0}, 0.5f, z, 0);
  // "Far" is out of reach for a cast of no length, so only the overlap is left.
  ASSERT_EQ(still.size(), 1u);
  EXPECT_EQ(still[0].entity().name(), "Near");
}

TEST_F(CastRulesTest, CastsIgnoreTriggersUnlessAsked) {
  // The trigger spans z = 2 to 4, in front of the wall at 7 to 9, so it would be the nearest hit
  // if it counted.
  Box("Zone", {0, 0, 3}, {2, 2, 2}).SetTrigger(true);
  Box("Wall", {0, 0, 8}, {2, 2, 2});
  const glm::vec3 z(0, 0, 1);
  EXPECT_EQ(Physics::Raycast({0, 0, -10}, z, 50)->entity().name(), "Wall");
  EXPECT_EQ(Physics::SphereCast({0, 0, -10}, 0.5f, z, 50)->entity().name(), "Wall");
  EXPECT_EQ(Physics::RaycastAll({0, 0, -10}, z, 50).size(), 1u);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 3}, 0.1f).size(), 0u);

  const auto asked = TriggerHits::kCollide;
  // The trigger argument comes after the mask, so `kAllLayers` has to be spelled out to reach it.
  EXPECT_EQ(Physics::Raycast({0, 0, -10}, z, 50, kAllLayers, asked)->entity().name(), "Zone");
  EXPECT_EQ(Physics::SphereCast({0, 0, -10}, 0.5f, z, 50, kAllLayers, asked)->entity().name(),
            "Zone");
  EXPECT_EQ(Physics::RaycastAll({0, 0, -10}, z, 50, kAllLayers, asked).size(), 2u);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 3}, 0.1f, kAllLayers, asked).size(), 1u);
}

TEST_F(CastRulesTest, AllHitsAreSortedByDistanceOnePerCollider) {
  // Made out of order; a closed mesh is crossed twice but reported once.
  Box("Nine", {0, 0, 9}, {1, 1, 1});
  Sphere("Three", {0, 0, 3}, 0.5f);
  Box("Six", {0, 0, 6}, {1, 1, 1});
  // Two parallel triangles, at z = 11.5 and 12.5, both across the cast's path. Only the nearer
  // crossing may be reported.
  auto* mesh = Make("Twelve", {0, 0, 12}).AddComponent<MeshCollider>();
  mesh->SetMesh(
      {{-1, -1, -0.5f}, {1, -1, -0.5f}, {0, 1, -0.5f}, {-1, -1, 0.5f}, {1, -1, 0.5f}, {0, 1, 0.5f}},
      {0, 1, 2, 3, 4, 5});
  const glm::vec3 z(0, 0, 1);
  for (bool sphere : {false, true}) {
    SCOPED_TRACE(sphere ? "sphere casts" : "ray casts");
    auto all = sphere ? Physics::SphereCastAll({0, 0, 0}, 0.1f, z, 50)
                      : Physics::RaycastAll({0, 0, 0}, z, 50);
    // Must stop the test on a wrong count, as the loop indexes four entries.
    ASSERT_EQ(all.size(), 4u);
    const char* order[] = {"Three", "Six", "Nine", "Twelve"};
    // Near faces: each centre less half a unit, for instance 3 - 0.5 = 2.5. A sphere cast stops
    // its radius of 0.1 earlier.
    const float at[] = {2.5f, 5.5f, 8.5f, 11.5f};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(all[i].entity().name(), order[i]);
      EXPECT_NEAR(all[i].distance, at[i] - (sphere ? 0.1f : 0.0f), kTol);
    }
  }
  // A layer mask takes out only what is on other layers.
  engine.FindByName("Six")->SetLayer(4);
  auto masked = Physics::RaycastAll({0, 0, 0}, z, 50, ~LayerBit(4));
  ASSERT_EQ(masked.size(), 3u);
  // With "Six" masked out, "Nine" moves up to second place. The layer was changed after earlier
  // casts, so a cast must also notice a new layer.
  EXPECT_EQ(masked[1].entity().name(), "Nine");
}

TEST_F(CastRulesTest, DisabledAndInactiveCollidersAreNotHit) {
  BoxCollider& box = Box("Box", {0, 0, 5}, {2, 2, 2});
  const glm::vec3 z(0, 0, 1);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, z, 50));
  // Each switch is followed straight away by a cast, with no step between, so it must take effect
  // at once.
  box.SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, z, 50));
  box.SetEnabled(true);
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, z, 50));
  box.entity().SetActive(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, z, 50));
  box.entity().SetActive(true);
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, z, 50));
  engine.Destroy(box.entity());
  // Unlike the switches above, destruction is checked only after a frame has run.
  engine.Step(kFrame);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, z, 50));
  EXPECT_EQ(world().colliderCount(), 0u);
}

// One chain of changes in which each expected distance builds on all the steps before it, so a
// step cannot be moved or removed without working out the later numbers again.
TEST_F(CastRulesTest, MovedCollidersAreHitWhereTheyAreNow) {
  Entity& parent = Make("Parent", {0, 0, 0});
  Entity& child = engine.CreateEntity("Child", &parent);
  child.transform().SetLocalPosition({0, 0, 5});
  auto* box = child.AddComponent<BoxCollider>();
  const glm::vec3 z(0, 0, 1);
  EXPECT_NEAR(Physics::Raycast({0, 0, 0}, z, 50)->distance, 4.5f, kTol);

  // No frame runs between the moves and the casts.
  child.transform().SetLocalPosition({0, 0, 8});
  EXPECT_NEAR(Physics::Raycast({0, 0, 0}, z, 50)->distance, 7.5f, kTol);
  // The parent's 10 plus the child's local 8 puts the centre at 18, and half the default size of 1
  // comes off.
  parent.transform().SetPosition({0, 0, 10});
  EXPECT_NEAR(Physics::Raycast({0, 0, 0}, z, 50)->distance, 17.5f, kTol);
  parent.transform().SetEulerAngles({0, 90, 0});  // the child swings to +x
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, z, 50));
  // The child is now at (8, 0, 10), so the ray has to start from the parent's position to meet it.
  EXPECT_NEAR(Physics::Raycast({0, 0, 10}, {1, 0, 0}, 50)->distance, 7.5f, kTol);
  parent.transform().SetLocalScale({2, 2, 2});  // child at x 16, box 2 wide
  // The centre is at 8 x 2 = 16 and half the scaled width is 1.
  EXPECT_NEAR(Physics::Raycast({0, 0, 10}, {1, 0, 0}, 50)->distance, 15, kTol);
  box->SetSize({1, 1, 4});  // the object's local z is the world's +x: 8 wide along it
  // Half of 8 comes off the centre at 16.
  EXPECT_NEAR(Physics::Raycast({0, 0, 10}, {1, 0, 0}, 50)->distance, 12, kTol);
  box->SetCenter({0, 0, -1});  // scaled too: 2 towards the caster
  // The box's centre moves from 16 to 14, and half its length of 8 comes off.
  EXPECT_NEAR(Physics::Raycast({0, 0, 10}, {1, 0, 0}, 50)->distance, 10, kTol);
  child.SetParent(nullptr, false);  // local placement kept, now at the world's root
  // The parent's turn and scale no longer apply: local position 8 and centre offset -1 give 7,
  // less half the size of 4.
  EXPECT_NEAR(Physics::Raycast({0, 0, 0}, z, 50)->distance, 5, kTol);
}

TEST_F(CastRulesTest, DegenerateCastsHitNothing) {
  Box("Box", {0, 0, 5}, {2, 2, 2});
  // With no direction there is nothing to normalise, and the cast must come back empty rather than
  // report a meaningless hit.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 50));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 0));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, -3));
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 0}));
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 7}, 50)) << "direction need not be unit length";
  // An endless reach is allowed and still gives a finite distance: the box's near face is at 5 - 1
  // = 4.
  EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {0, 0, 1}, INFINITY)->distance, 4, kTol);
}

}  // namespace
}  // namespace sl::physics_test

namespace sl::physics_test {
namespace {

// Boxes, spheres and capsules are met by the rays directly rather than by
// the physics library's general convex cast. Over many rays from a fixed
// seed at turned, scaled and offset shapes, each hit lies on its shape's
// surface with the surface's normal, and the nearest collider, hit or miss,
// is the library's own but for a ray that grazes an edge (the library's cast
// stops a few centimetres short of a surface and rounds a box's edges, so it
// decides a graze its own way), and at the distance the library finds to
// within 3 cm but for such grazes.
TEST_F(PhysicsTest, RaysMeetBoxesSpheresAndCapsulesOnTheirSurfacesAsTheLibraryDoes) {
  Entity& box = Make("Box", {0.3f, 0.2f, -0.4f});
  box.transform().SetEulerAngles({20, 35, 10});
  box.AddComponent<BoxCollider>()->SetSize({1.5f, 0.8f, 2.2f});
  // Half the size set on the line above; the two helpers below measure against it, so they have to
  // change together.
  const glm::vec3 half(0.75f, 0.4f, 1.1f);
  Entity& ball = Make("Ball", {-2.5f, 1, 1.5f});
  ball.AddComponent<SphereCollider>()->SetRadius(0.7f);
  Entity& pill = Make("Pill", {2.5f, 0.5f, 2});
  pill.transform().SetEulerAngles({0, 0, 60});
  // Only y, the capsule's own axis, is stretched. That lengthens it but leaves the radius at 0.4,
  // so half the axis is 3.6 / 2 - 0.4 = 1.4, the limit used in both helpers.
  pill.transform().SetLocalScale({1, 1.5f, 1});
  auto* capsule = pill.AddComponent<CapsuleCollider>();
  capsule->SetRadius(0.4f);
  capsule->SetHeight(2.4f);  // 3.6 m scaled: 1.4 m of axis from the centre each way
  // The loop below also queries the Bullet world directly, bypassing `Physics`, so a cast has to
  // pass the transforms on first. This one runs from y = 50 down to 49 and meets nothing; its
  // result does not matter.
  Physics::Raycast({0, 50, 0}, {0, -1, 0}, 1);  // brings the world up to date

  // How far a point lies off each shape's surface.
  const auto off_surface = [&](const Entity& e, glm::vec3 p) {
    if (&e == &ball) return std::abs(glm::length(p - ball.transform().position()) - 0.7f);
    if (&e == &pill) {
      const glm::vec3 axis = pill.transform().up(), c = pill.transform().position();
      // The nearest point on the capsule's inner segment. Clamping makes the same formula serve
      // the sides and the round ends.
      const float along = glm::clamp(glm::dot(p - c, axis), -1.4f, 1.4f);
      return std::abs(glm::length(p - (c + axis * along)) - 0.4f);
    }
    // Dividing by the half size makes each face lie at 1, so a point is on the surface when its
    // largest component is 1. The factor 0.4 is the y half size and turns the ratio back into a
    // length there.
    const glm::vec3 local = glm::abs(box.transform().InverseTransformPoint(p)) / half;
    return std::abs(std::max({local.x, local.y, local.z}) - 1) * 0.4f;
  };

  // The outward normal of each shape's surface at a point on it.
  const auto surface_normal = [&](const Entity& e, glm::vec3 p) {
    if (&e == &ball) return glm::normalize(p - ball.transform().position());
    if (&e == &pill) {
      const glm::vec3 axis = pill.transform().up(), c = pill.transform().position();
      const float along = glm::clamp(glm::dot(p - c, axis), -1.4f, 1.4f);
      return glm::normalize(p - (c + axis * along));
    }
    const glm::vec3 local = box.transform().InverseTransformPoint(p) / half;
    glm::vec3 face(0);
    const glm::vec3 size = glm::abs(local);
    // The face the point lies on is the one whose component is largest. On a tie x wins over y,
    // and y over z.
    const int axis = size.x >= size.y && size.x >= size.z ? 0 : size.y >= size.z ? 1 : 2;
    face[axis] = local[axis] > 0 ? 1.0f : -1.0f;
    // The box is turned but not scaled, so a face's normal needs only the rotation.
    return glm::normalize(box.transform().TransformDirection(face));
  };

  btCollisionWorld& bare = world().bulletWorld();
  // The seed fixes the generator's raw numbers, but how they become floats is left to the standard
  // library, so the totals below are checked as thresholds, not exact counts.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> place(-6, 6);
  const int rays = 2000;
  const float reach = 12;
  // `hits` counts our hits; `agree` counts rays where both sides miss or name the same collider;
  // `same` is the part of those where both hit; `close` is the part of `same` whose distances
  // match.
  int hits = 0, agree = 0, same = 0, close = 0;
  for (int i = 0; i < rays; ++i) {
    SCOPED_TRACE("ray " + std::to_string(i));
    // Starts spread over x and z from -6 to 6 and y from -2 to 4, while the aim points below stay
    // nearer the middle, where the shapes are.
    const glm::vec3 from(place(random), place(random) * 0.5f + 1, place(random));
    const glm::vec3 towards(place(random) * 0.4f, place(random) * 0.2f + 0.7f,
                            place(random) * 0.4f);
    const glm::vec3 direction = glm::normalize(towards - from);
    // Bullet takes two end points and `Physics` a direction and a length; both have to describe
    // the same segment for the results to compare.
    const glm::vec3 end = from + direction * reach;
    const btVector3 a(from.x, from.y, from.z), b(end.x, end.y, end.z);
    btCollisionWorld::ClosestRayResultCallback expected(a, b);
    bare.rayTest(a, b, expected);
    const auto got = Physics::Raycast(from, direction, reach);
    if (got) {
      ++hits;
      EXPECT_LT(off_surface(got->collider->entity(), got->point), 1e-4f);
      // Point and distance must describe the same spot on the ray, not merely each be plausible.
      EXPECT_NEAR(glm::length(got->point - (from + direction * got->distance)), 0, 1e-4f);
      // A dot product of 0.9999 between unit vectors allows an angle of about 0.8 degrees.
      EXPECT_GT(glm::dot(got->normal, surface_normal(got->collider->entity(), got->point)),
                0.9999f);
    }
    // A ray that starts inside a shape reports nothing of it here, by our rule.
    if (!expected.hasHit() || !got) {
      // Adds one only if both miss; a hit on one side alone counts as a disagreement.
      agree += !expected.hasHit() && !got;
      continue;
    }
    // Relies on each collision object in this world carrying its `Collider*` as the user pointer.
    // The cast from `void*` is unchecked, so storing another type there would break this line.
    const auto* theirs = static_cast<const Collider*>(expected.m_collisionObject->getUserPointer());
    if (theirs != got->collider) continue;
    ++agree;
    ++same;
    // Bullet gives the hit as a fraction of the segment, so 0.5 here means 0.5 x 12 = 6 m.
    close += std::abs(got->distance - expected.m_closestHitFraction * reach) <= 0.03f;
  }
  EXPECT_GT(hits, 400) << "the rays must meet the shapes often enough to tell";
  // 99 of 100 is 1980 of the 2000 rays, leaving room for 20 that differ.
  EXPECT_GE(agree, rays * 99 / 100) << "the library and the direct test see the same collider";
  // Measured against `same`, not against all rays, because a distance can only be compared where
  // both sides hit the same collider.
  EXPECT_GE(close, same * 96 / 100) << "at the distance the library finds, but for grazes";
}

}  // namespace
}  // namespace sl::physics_test
