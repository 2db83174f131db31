// What casts see of transforms written since the last cast: writes that move
// no collider leave the world as it was, and every way a collider comes to
// move (its own transform, a parent's, a new parent's, a world that joined or
// a second engine's world) is still seen. And the sphere cast against one
// collider, which must report what a sweep through the world reports for it.

#include <optional>
#include <vector>

#include "physics_test_util.h"

namespace sl::physics_test {
namespace {

constexpr float kTol = 2e-3f;
const glm::vec3 kZ(0, 0, 1);

float DistanceAhead(glm::vec3 from = {0, 0, 0}) {
  auto hit = Physics::Raycast(from, kZ, 100);
  return hit ? hit->distance : -1;
}

using CastSyncTest = PhysicsTest;

TEST_F(CastSyncTest, WritesThatMoveNoColliderLeaveTheWorldAsItWas) {
  Box("Wall", {0, 0, 10}, {4, 4, 1});
  Entity& camera = Make("Camera", {0, 1, 0});
  Entity& bullet = Make("Bullet", {0, 0, 0});
  engine.CreateEntity("Muzzle", &camera).transform().SetLocalPosition({0, 0, 1});
  ASSERT_NEAR(DistanceAhead(), 9.5f, kTol);
  const std::uint64_t physical = Transform::physicsWriteCount();
  camera.transform().SetEulerAngles({0, 30, 0});
  bullet.transform().SetPosition({3, 0, 2});
  camera.FindChild("Muzzle")->transform().SetLocalPosition({0, 0, 2});
  EXPECT_EQ(Transform::physicsWriteCount(), physical) << "nothing physical was written";
  EXPECT_NEAR(DistanceAhead(), 9.5f, kTol);
  engine.FindByName("Wall")->transform().SetPosition({0, 0, 12});
  EXPECT_GT(Transform::physicsWriteCount(), physical);
  EXPECT_NEAR(DistanceAhead(), 11.5f, kTol);
}

TEST_F(CastSyncTest, AColliderUnderANewParentMovesWithIt) {
  Entity& stand = Make("Stand", {0, 0, 0});
  Entity& cart = Make("Cart", {0, 0, 20});
  Entity& crate = engine.CreateEntity("Crate", &stand);
  crate.transform().SetLocalPosition({0, 0, 5});
  crate.AddComponent<BoxCollider>();
  ASSERT_NEAR(DistanceAhead(), 4.5f, kTol);
  cart.transform().SetPosition({0, 0, 30});  // not above the crate yet
  ASSERT_NEAR(DistanceAhead(), 4.5f, kTol);

  crate.SetParent(&cart);  // keeps its place in the world
  EXPECT_NEAR(DistanceAhead(), 4.5f, kTol);
  cart.transform().SetPosition({0, 0, 40});
  EXPECT_NEAR(DistanceAhead(), 14.5f, kTol) << "the new parent's move carries it";
  stand.transform().SetPosition({0, 0, -50});
  EXPECT_NEAR(DistanceAhead(), 14.5f, kTol) << "the old parent's does not";
}

TEST_F(CastSyncTest, AColliderThatJoinsLaterMovesWithItsParent) {
  Box("Wall", {0, 0, 50}, {4, 4, 1});
  Entity& rack = Make("Rack", {0, 0, 0});
  ASSERT_NEAR(DistanceAhead(), 49.5f, kTol);  // the world's marks are made
  Entity& shelf = engine.CreateEntity("Shelf", &rack);
  shelf.transform().SetLocalPosition({0, 0, 10});
  auto* box = shelf.AddComponent<BoxCollider>();
  EXPECT_NEAR(DistanceAhead(), 9.5f, kTol);
  rack.transform().SetPosition({0, 0, 5});
  EXPECT_NEAR(DistanceAhead(), 14.5f, kTol);

  // Switched off and on again, it still follows.
  box->SetEnabled(false);
  rack.transform().SetPosition({0, 0, 20});
  EXPECT_NEAR(DistanceAhead(), 49.5f, kTol);
  box->SetEnabled(true);
  EXPECT_NEAR(DistanceAhead(), 29.5f, kTol);
  rack.transform().SetPosition({0, 0, 25});
  EXPECT_NEAR(DistanceAhead(), 34.5f, kTol);
}

TEST_F(CastSyncTest, AnotherEnginesWorldLeavesThisOnesMovesSeen) {
  Entity& rack = Make("Rack", {0, 0, 0});
  Entity& shelf = engine.CreateEntity("Shelf", &rack);
  shelf.transform().SetLocalPosition({0, 0, 10});
  shelf.AddComponent<BoxCollider>();
  ASSERT_NEAR(DistanceAhead(), 9.5f, kTol);
  {
    Engine other;  // current while it lives
    auto& far = other.CreateEntity("Far");
    far.transform().SetPosition({0, 0, 3});
    far.AddComponent<BoxCollider>();
    EXPECT_NEAR(DistanceAhead(), 2.5f, kTol) << "the other engine's world";
  }
  rack.transform().SetPosition({0, 0, 5});
  EXPECT_NEAR(DistanceAhead(), 14.5f, kTol);
}

// --- the sphere cast against one collider ---

TEST_F(CastSyncTest, ASphereCastAgainstOneColliderReportsWhatTheSweepThroughTheWorldDoes) {
  std::vector<Collider*> all{
      &Box("Near", {0, 0, 0.8f}, {2, 2, 1}),  // overlaps the start
      &Box("Far", {0.3f, 0.2f, 10}, {2, 2, 1}), &Sphere("Round", {0.4f, 0, 20}, 1),
      &Box("Aside", {5, 0, 5}, {1, 1, 1}),      &Box("Beyond", {0, 0, 60}, {2, 2, 1}),
      &Box("Masked", {0, 0, 30}, {2, 2, 1}, 4), &Box("Zone", {0, 0, 40}, {2, 2, 2})};
  engine.FindByName("Zone")->GetComponent<BoxCollider>()->SetTrigger(true);
  auto* off = &Box("Off", {0, 0, 45}, {2, 2, 1});
  off->SetEnabled(false);
  all.push_back(off);

  const LayerMask mask = ~LayerBit(4);
  const std::vector<RaycastHit> swept = Physics::SphereCastAll({0, 0, 0}, 0.5f, kZ, 50, mask);
  ASSERT_EQ(swept.size(), 3u) << "Near, Far and Round";
  for (Collider* c : all) {
    SCOPED_TRACE(c->entity().name());
    const std::optional<RaycastHit> one =
        world().SphereCastAgainst(*c, {0, 0, 0}, 0.5f, kZ, 50, mask);
    const RaycastHit* expected = nullptr;
    for (const RaycastHit& hit : swept)
      if (hit.collider == c) expected = &hit;
    ASSERT_EQ(one.has_value(), expected != nullptr);
    if (!one) continue;
    EXPECT_NEAR(one->distance, expected->distance, 1e-4f);
    EXPECT_NEAR(glm::distance(one->point, expected->point), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(one->normal, expected->normal), 0, 1e-4f);
  }
  EXPECT_TRUE(world().SphereCastAgainst(*engine.FindByName("Zone")->GetComponent<BoxCollider>(),
                                        {0, 0, 0}, 0.5f, kZ, 50, mask, TriggerHits::kCollide))
      << "a trigger, when asked";
  EXPECT_FALSE(world().SphereCastAgainst(*all[0], {0, 0, 0}, 0, kZ, 50)) << "no sphere";
}

}  // namespace
}  // namespace sl::physics_test
