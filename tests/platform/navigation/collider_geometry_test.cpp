// The default geometry source: the physics world's static solid colliders.
// Triggers, colliders of rigid bodies, disabled colliders and other layers
// are left out; mesh colliders are walkable whichever way they are wound; and
// a scene file's colliders make the mesh its agents walk round.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "nav_world.h"
#include "platform/core/engine.h"
#include "platform/core/entity.h"
#include "platform/core/scene_file.h"
#include "platform/navigation/collider_geometry.h"
#include "platform/navigation/navigation_agent.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigid_body.h"
#include "support/scenes.h"

namespace sl::nav_test {
namespace {

class ColliderGeometryTest : public ::testing::Test {
 protected:
  ColliderGeometryTest() : nav(NavigationSystem::Of(engine)) {
    Entity& ground = engine.CreateEntity("Ground");
    ground.transform().SetPosition(glm::vec3(0, -0.5f, 0));
    ground.AddComponent<BoxCollider>()->SetSize(glm::vec3(20, 1, 20));
  }
  BoxCollider& Box(const char* name, glm::vec3 center, glm::vec3 size) {
    Entity& e = engine.CreateEntity(name);
    e.transform().SetPosition(center);
    auto* box = e.AddComponent<BoxCollider>();
    box->SetSize(size);
    return *box;
  }
  // Whether the straight way across the wall's place is open.
  bool StraightAcross() {
    return nav.FindPath(glm::vec3(-5, 0, 0), glm::vec3(5, 0, 0)).Length() < 10.5f;
  }

  Engine engine;
  NavigationSystem& nav;
};

TEST_F(ColliderGeometryTest, StaticSolidCollidersBlockAndTheRestDoNot) {
  const auto wall = [&](const char* name) -> BoxCollider& {
    return Box(name, glm::vec3(0, 1, 0), glm::vec3(1, 2, 6));
  };
  EXPECT_EQ(ColliderGeometry::Collect(engine).triangleCount(), 12u);
  EXPECT_TRUE(StraightAcross());

  BoxCollider& trigger = wall("Trigger");
  trigger.SetTrigger(true);
  BoxCollider& moving = wall("Moving");
  moving.entity().AddComponent<RigidBody>()->SetKinematic(true);
  BoxCollider& off = wall("Off");
  off.SetEnabled(false);
  BoxCollider& other_layer = wall("OtherLayer");
  other_layer.entity().SetLayer(9);
  nav.SetGeometrySource([](Engine& e) { return ColliderGeometry::Collect(e, ~LayerBit(9)); });
  nav.Rebuild();
  EXPECT_TRUE(StraightAcross());

  off.SetEnabled(true);
  nav.Rebuild();
  EXPECT_FALSE(StraightAcross());
}

TEST_F(ColliderGeometryTest, AnEngineWithoutPhysicsGivesNoGeometry) {
  Engine bare;
  EXPECT_TRUE(ColliderGeometry::Collect(bare).empty());
}

TEST_F(ColliderGeometryTest, AMeshColliderIsWalkableWhicheverWayItIsWound) {
  // A raised deck of two triangles, wound to face down, then up.
  int n = 0;
  for (std::vector<int> winding : {std::vector<int>{0, 1, 2, 0, 2, 3}, {0, 2, 1, 0, 3, 2}}) {
    SCOPED_TRACE(n);
    Entity& deck = engine.CreateEntity("Deck" + std::to_string(n++));
    deck.transform().SetPosition(glm::vec3(0, 3, 0));
    deck.AddComponent<MeshCollider>()->SetMesh({{-4, 0, -4}, {4, 0, -4}, {4, 0, 4}, {-4, 0, 4}},
                                               winding);
    nav.Rebuild();
    auto top = nav.mesh().NearestPoint(glm::vec3(0, 3.5f, 0), glm::vec3(1, 1, 1));
    ASSERT_TRUE(top);
    EXPECT_NEAR(top->position.y, 3, 0.2);
    engine.DestroyNow(deck);
  }
}

TEST_F(ColliderGeometryTest, ASceneFilesCollidersShapeTheMeshItsAgentsWalk) {
  test::AddSceneFile(engine, "Yard",
                     std::filesystem::path(STRIKELINE_TEST_DIR) / "fixtures" / "Yard.json");
  test::OpenScene(engine, "Yard", kFrame);
  EXPECT_EQ(nav.buildCount(), 1u);
  Entity* guard = engine.FindPath("Guard");
  ASSERT_NE(guard, nullptr);
  auto* agent = guard->GetComponent<NavigationAgent>();
  ASSERT_NE(agent, nullptr);
  EXPECT_FLOAT_EQ(agent->speed, 5);
  // The yard's long wall stands across x = 0 from z = -8 to z = 8.
  ASSERT_TRUE(agent->SetDestination(glm::vec3(12, 0, 0)));
  const Footprint long_wall{-0.5f, 0.5f, -8, 8};
  for (int i = 0; i < 60 * 20 && (agent->hasPath() || agent->pathPending()); ++i) {
    const glm::vec3 from = guard->transform().position();
    engine.Step(kFrame);
    ASSERT_FALSE(long_wall.Crossed(from, guard->transform().position())) << "frame " << i;
  }
  EXPECT_LT(glm::distance(guard->transform().position(), glm::vec3(12, 0, 0)), 0.2f);
}

TEST_F(ColliderGeometryTest, TheCompoundFixtureIsOneConnectedYard) {
  test::AddSceneFile(engine, "Compound",
                     std::filesystem::path(STRIKELINE_TEST_DIR) / "fixtures" / "Compound.json");
  test::OpenScene(engine, "Compound", kFrame);
  EXPECT_EQ(nav.agentCount(), 50u);
  EXPECT_GT(nav.mesh().tileCount(), 16);  // tiled: 16 m tiles over 120 m
  // Corner to corner, into a room through its door gap, and up a ramp.
  for (const glm::vec3 to :
       {glm::vec3(55, 0, 55), glm::vec3(12, 0, 0), glm::vec3(-30, 1.6f, -50)}) {
    const NavMeshPath way = nav.FindPath(glm::vec3(-54, 0, -40), to);
    EXPECT_TRUE(way.complete) << to.x << " " << to.y << " " << to.z;
    ASSERT_FALSE(way.corners.empty());
    EXPECT_LT(glm::distance(way.corners.back(), to), 0.5f) << to.x << " " << to.y << " " << to.z;
  }
}

}  // namespace
}  // namespace sl::nav_test
