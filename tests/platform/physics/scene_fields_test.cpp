// Colliders and rigid bodies set up from a scene file through their
// registered fields, and the one-line refusal of a broken mesh.

#include "physics_test_util.h"
#include "platform/core/scene_file.h"
#include "platform/core/template_library.h"

namespace sl::physics_test {
namespace {

// Objects stand apart so that each ray below meets the one it is meant for. Crate and Zone do
// share the z axis, which is why the crate is probed at y 2.9, above Zone's radius of 2.
constexpr const char* kScene = R"({
  "objects": [
    {"name": "Crate", "layer": 3, "transform": {"position": [0, 0, 10]},
     "components": [{"type": "BoxCollider", "fields": {"size": [2, 4, 2], "center": [0, 1, 0]}}]},
    {"name": "Zone", "components": [{"type": "SphereCollider",
                                     "fields": {"radius": 2, "isTrigger": true}}]},
    {"name": "Post", "transform": {"position": [10, 0, 0]},
     "components": [{"type": "CapsuleCollider",
                     "fields": {"radius": 0.25, "height": 6, "direction": 2}}]},
    {"name": "Off", "transform": {"position": [0, 0, 5]},
     "components": [{"type": "BoxCollider", "enabled": false}]},
    {"name": "Ramp", "transform": {"position": [0, -5, 0]},
     "components": [{"type": "MeshCollider", "fields": {
        "triangles": [0, 1, 2],
        "vertices": [[-1, 0, -1], [1, 0, -1], [0, 0, 1]]}}]},
    {"name": "Rock", "transform": {"position": [-10, 0, 0]},
     "components": [{"type": "SphereCollider"},
                    {"type": "RigidBody", "fields": {"isKinematic": true, "mass": 3,
                                                      "useGravity": false}}]}
  ]
})";

// Reads the fields back through casts: each expected distance comes out right only if size,
// centre, radius or direction arrived from the scene text.
TEST(PhysicsSceneTest, FieldsFromASceneFileShapeTheColliders) {
  Engine engine;
  const AssetLookup lookup = LookupIn(engine.assets());
  engine.RegisterScene(
      "Yard", SceneFile::Builder(SceneFile::Parse("yard.json", kScene, lookup), engine.assets()));
  engine.LoadScene("Yard");
  engine.Step(kFrame);

  const glm::vec3 z(0, 0, 1);
  // The disabled box at z 5 is not there; the crate's top reaches y 3.
  auto crate = Physics::Raycast({0, 2.9f, 0}, z, 50);
  ASSERT_TRUE(crate);
  EXPECT_EQ(crate->entity().name(), "Crate");
  // Size 2 along z puts the near face at 10 - 1 = 9. Along y, centre 1 and height 4 put the top at
  // 3, which the rays at 2.9 and 3.1 bracket.
  EXPECT_NEAR(crate->distance, 9, 1e-3f);
  // Leaving out layer 3 loses the crate, so its layer was read too.
  EXPECT_FALSE(Physics::Raycast({0, 2.9f, 0}, z, 50, ~LayerBit(3)));
  EXPECT_FALSE(Physics::Raycast({0, 3.1f, 0}, z, 50));

  // Zone is a trigger, so the ray has to ask for it.
  auto zone = Physics::Raycast({0, 0, -10}, z, 50, kAllLayers, TriggerHits::kCollide);
  ASSERT_TRUE(zone);
  EXPECT_EQ(zone->entity().name(), "Zone");
  EXPECT_NEAR(zone->distance, 8, 1e-3f);

  // Lying along z: 6 long.
  auto post = Physics::Raycast({10, 0, -10}, z, 50);
  ASSERT_TRUE(post);
  // Half of 6 comes off the 10 to the centre. On another axis only the radius of 0.25 would,
  // giving 9.75.
  EXPECT_NEAR(post->distance, 7, 1e-3f);

  // Starts inside Zone, which is ignored as a trigger, and falls to the flat triangle at y -5.
  auto ramp = Physics::Raycast({0, 0, 0}, {0, -1, 0}, 50);
  ASSERT_TRUE(ramp);
  EXPECT_EQ(ramp->entity().name(), "Ramp");
  EXPECT_NEAR(ramp->distance, 5, 1e-3f);

  auto rock = Physics::Raycast({-10, 0, -10}, z, 50);
  ASSERT_TRUE(rock);
  // An ASSERT, because the next checks read through the pointer.
  ASSERT_NE(rock->rigidBody, nullptr);
  EXPECT_TRUE(rock->rigidBody->isKinematic());
  EXPECT_FLOAT_EQ(rock->rigidBody->mass(), 3);
  EXPECT_FALSE(rock->rigidBody->useGravity());
  // No radius is given in the scene, so the default of 0.5 applies.
  EXPECT_NEAR(rock->distance, 9.5f, 1e-3f);
}

// The error must name the file, the entry and the valid count, all on one line.
TEST(PhysicsSceneTest, AMeshWithABadIndexIsRefusedWithItsPlace) {
  Engine engine;
  const AssetLookup lookup = LookupIn(engine.assets());
  // Three vertices allow indices 0 to 2. The last entry, at position 2 of the list, is 3, which
  // gives "triangles[2] is 3".
  const char* bad = R"({"objects": [{"name": "Ramp", "components": [{"type": "MeshCollider",
      "fields": {"vertices": [[0, 0, 0], [1, 0, 0], [0, 0, 1]], "triangles": [0, 1, 3]}}]}]})";
  try {
    SceneFile::Parse("ramp.json", bad, lookup);
    // Reached only if Parse accepts the mesh; FAIL then ends the test.
    FAIL() << "accepted";
  } catch (const SceneError& e) {
    const std::string line = e.what();
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_NE(line.find("ramp.json"), std::string::npos) << line;
    EXPECT_NE(line.find("triangles[2] is 3, not a vertex index (there are 3 vertices)"),
              std::string::npos)
        << line;
  }
  // Two indices do not make a whole triangle.
  const char* ragged = R"({"objects": [{"name": "Ramp", "components": [{"type": "MeshCollider",
      "fields": {"triangles": [0, 1]}}]}]})";
  EXPECT_THROW(SceneFile::Parse("ragged.json", ragged, lookup), SceneError);
}

}  // namespace
}  // namespace sl::physics_test

namespace sl::physics_test {
namespace {

// Copies must carry over the size, the trigger flag and the body's kinematic flag, while the
// template's own collider stays out of the world.
TEST(PhysicsSceneTest, CopiesOfATemplateCarryTheirCollidersSettings) {
  Engine engine;
  Entity crate("Crate");  // a template: never in play itself
  auto* box = crate.AddComponent<BoxCollider>();
  box->SetSize({2, 2, 2});
  box->SetTrigger(true);
  crate.AddComponent<RigidBody>()->SetKinematic(true);
  Entity& a = engine.Instantiate(crate, {0, 0, 5}, glm::quat(1, 0, 0, 0));
  engine.Instantiate(crate, {0, 0, 10}, glm::quat(1, 0, 0, 0));
  // Both copies are triggers, so a plain ray finds neither; this shows the flag was copied.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50));
  auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 50, kAllLayers, TriggerHits::kCollide);
  ASSERT_EQ(hits.size(), 2u);
  // Hits are sorted by distance, so the copy at z 5 comes first, at 5 - 1 = 4.
  EXPECT_EQ(&hits[0].entity(), &a);
  EXPECT_NEAR(hits[0].distance, 4, 1e-3f);
  EXPECT_NEAR(hits[1].distance, 9, 1e-3f);
  EXPECT_TRUE(hits[1].rigidBody->isKinematic());
  EXPECT_FALSE(box->inWorld());
}

}  // namespace
}  // namespace sl::physics_test
