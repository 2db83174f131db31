// The navigation mesh follows the open scene: a load marks it out of date and
// it is built again in the load's frame (when agents need it), agents of the
// new scene walk the new mesh, and agents kept across the load keep their
// destinations on it.

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "nav_world.h"
#include "platform/core/engine.h"
#include "platform/core/entity.h"
#include "platform/core/scene.h"
#include "platform/navigation/navigation_agent.h"
#include "platform/navigation/navigation_system.h"

namespace sl::nav_test {
namespace {

void AgentAt(Scene& scene, glm::vec3 at) {
  Entity& e = scene.CreateRoot("Walker");
  e.transform().SetPosition(at);
  e.AddComponent<NavigationAgent>();
}

class NavigationSceneTest : public ::testing::Test {
 protected:
  NavigationSceneTest() : nav(NavigationSystem::Of(engine)) {
    nav.SetGeometrySource(
        [](Engine& e) { return e.activeScene().name() == "Walled" ? FloorWithWall() : Floor(); });
    engine.RegisterScene("Open", [](Scene& s) { AgentAt(s, glm::vec3(-5, 0, 0)); });
    engine.RegisterScene("Walled", [](Scene& s) { AgentAt(s, glm::vec3(-5, 0, 0)); });
    engine.RegisterScene("Empty", [](Scene& s) { s.CreateRoot("Nothing"); });
  }

  void Load(const char* name) {
    engine.LoadScene(name);
    engine.Step(kFrame);
  }
  NavigationAgent& Walker() { return *engine.FindPath("Walker")->GetComponent<NavigationAgent>(); }
  // Frames until the agent's path ends; whether it ever crossed the wall's place.
  bool WalkCrossesTheWall(NavigationAgent& agent) {
    bool crossed = false;
    for (int i = 0; i < 60 * 20 && (agent.hasPath() || agent.pathPending()); ++i) {
      const glm::vec3 from = agent.transform().position();
      engine.Step(kFrame);
      crossed = crossed || kWall.Crossed(from, agent.transform().position());
    }
    return crossed;
  }

  Engine engine;
  NavigationSystem& nav;
};

TEST_F(NavigationSceneTest, TheMeshIsBuiltAgainWhenASceneLoads) {
  Load("Open");
  EXPECT_EQ(nav.buildCount(), 1u);
  EXPECT_NEAR(nav.FindPath(glm::vec3(-5, 0, 0), glm::vec3(5, 0, 0)).Length(), 10, 0.1);
  ASSERT_TRUE(Walker().SetDestination(glm::vec3(5, 0, 0)));
  EXPECT_TRUE(WalkCrossesTheWall(Walker()));  // straight through: nothing stands there

  Load("Walled");
  EXPECT_EQ(nav.buildCount(), 2u);
  EXPECT_GT(nav.FindPath(glm::vec3(-5, 0, 0), glm::vec3(5, 0, 0)).Length(), 12);
  NavigationAgent& walker = Walker();
  EXPECT_LT(glm::distance(walker.transform().position(), glm::vec3(-5, 0, 0)), 0.2f);
  ASSERT_TRUE(walker.SetDestination(glm::vec3(5, 0, 0)));
  EXPECT_FALSE(WalkCrossesTheWall(walker));
  EXPECT_LT(glm::distance(walker.transform().position(), glm::vec3(5, 0, 0)), 0.2f);
  EXPECT_EQ(nav.agentCount(), 1u);  // the old scene's agent left with its scene
}

TEST_F(NavigationSceneTest, ASceneWithoutAgentsBuildsNoMeshUntilAsked) {
  Load("Open");
  Load("Empty");
  engine.Step(kFrame);
  EXPECT_EQ(nav.buildCount(), 1u);
  EXPECT_EQ(nav.agentCount(), 0u);
  EXPECT_FALSE(nav.mesh().empty());  // asked: built now
  EXPECT_EQ(nav.buildCount(), 2u);
}

TEST_F(NavigationSceneTest, AnAgentKeptAcrossALoadKeepsItsDestinationOnTheNewMesh) {
  Load("Open");
  Entity& keeper = engine.CreateEntity("Keeper");
  keeper.transform().SetPosition(glm::vec3(-6, 0, 1));
  auto& agent = *keeper.AddComponent<NavigationAgent>();
  engine.KeepAcrossLoads(keeper);
  ASSERT_TRUE(agent.SetDestination(glm::vec3(5, 0, 1)));
  engine.Step(kFrame);
  Load("Walled");
  EXPECT_EQ(nav.buildCount(), 2u);
  EXPECT_TRUE(agent.hasPath() || agent.pathPending());
  EXPECT_FALSE(WalkCrossesTheWall(agent));
  EXPECT_LT(glm::distance(agent.transform().position(), glm::vec3(5, 0, 1)), 0.2f);
}

}  // namespace
}  // namespace sl::nav_test
