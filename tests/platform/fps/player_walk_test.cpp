// The input component's walk stick: along the view's heading, stopped by
// walls (sliding along them), the feet on the ground within a step, and
// standing still while time stands still or input is off.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/core/engine.h"
#include "platform/fps/first_person_camera.h"
#include "platform/fps/player_input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"

namespace sl {
namespace {

constexpr double kDt = 1.0 / 60;

class PlayerWalkTest : public ::testing::Test {
 protected:
  PlayerWalkTest() {
    Block("Ground", {0, -0.5f, 0}, {40, 1, 40});
    Entity& p = engine.CreateEntity("Player");
    p.SetActive(false);
    p.AddComponent<PlayerEvents>();
    input = p.AddComponent<PlayerInput>();
    auto* body = p.AddComponent<BoxCollider>();
    body->SetSize({0.6f, 1.8f, 0.6f});
    body->SetCenter({0, 0.9f, 0});
    p.AddComponent<RigidBody>()->SetKinematic(true);
    Entity& v = engine.CreateEntity("View", &p);
    v.transform().SetLocalPosition({0, 1.7f, 0});
    view = v.AddComponent<FirstPersonCamera>();
    p.SetActive(true);
    player = &p;
    engine.Step(kDt);
  }
  Entity& Block(const char* name, glm::vec3 at, glm::vec3 size) {
    Entity& e = engine.CreateEntity(name);
    e.transform().SetPosition(at);
    e.AddComponent<BoxCollider>()->SetSize(size);
    return e;
  }
  void Walk(glm::vec2 stick, double seconds) {
    input->move = stick;
    for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5); ++i) engine.Step(kDt);
  }
  glm::vec3 At() const { return player->transform().position(); }

  Engine engine;
  Entity* player = nullptr;
  PlayerInput* input = nullptr;
  FirstPersonCamera* view = nullptr;
};

TEST_F(PlayerWalkTest, WalksAlongTheViewsHeadingAtItsSpeed) {
  EXPECT_EQ(input->view.get(), view);  // found under the player
  Walk({0, 1}, 1);
  EXPECT_NEAR(At().z, 4, 0.01);  // walkSpeed 4 m/s
  EXPECT_NEAR(At().x, 0, 1e-3);
  view->SetEulerAngles({30, 90});  // looking right and down: the stick stays on the ground
  Walk({0, 0.5f}, 1);
  EXPECT_NEAR(At().x, 2, 0.01);
  EXPECT_NEAR(At().y, 0, 1e-3);
  Walk({-3, 0}, 0.5);  // a stick longer than 1 walks at full speed: left of east is north
  EXPECT_NEAR(At().z, 6, 0.01);
  input->move = {0, 0};
  engine.Step(kDt);
  EXPECT_NEAR(At().z, 6, 0.01);
}

TEST_F(PlayerWalkTest, AWallStopsTheBodyWhichSlidesAlongIt) {
  Block("Wall", {0, 1, 3}, {10, 2, 0.2f});
  Walk({0, 1}, 2);
  EXPECT_NEAR(At().z, 3 - 0.1f - input->bodyRadius, 0.05);
  const float stopped = At().z;
  view->SetEulerAngles({0, 45});  // half into the wall, half along it
  Walk({0, 1}, 1);
  EXPECT_NEAR(At().z, stopped, 0.05);
  EXPECT_GT(At().x, 2);  // slid east along the wall
}

TEST_F(PlayerWalkTest, TheFeetClimbAStepAndStayAtTheirHeightWithoutGround) {
  Block("Step", {0, 0.15f, 4}, {4, 0.3f, 2});   // 0.3 m: under stepHeight
  Block("Ledge", {0, 0.4f, 10}, {4, 0.8f, 2});  // 0.8 m: a wall to the feet
  Walk({0, 1}, 0.9);
  EXPECT_NEAR(At().y, 0.3f, 1e-3);
  Walk({0, 1}, 1.6);
  EXPECT_NEAR(At().y, 0, 1e-3);  // down again past the step
  EXPECT_LT(At().z, 9 - input->bodyRadius + 0.05);
  player->transform().SetPosition({30, 2, 30});  // over no ground at all
  Walk({0, -1}, 0.25);
  EXPECT_NEAR(At().y, 2, 1e-3);
  EXPECT_NEAR(At().z, 29, 0.01);
}

TEST_F(PlayerWalkTest, StandsWhileTimeStandsStillOrInputIsOff) {
  engine.time().timeScale = 0;
  Walk({0, 1}, 0.5);
  engine.time().timeScale = 1;
  input->gameplayInputEnabled = false;
  Walk({0, 1}, 0.5);
  EXPECT_NEAR(glm::length(At()), 0, 1e-4);
}

}  // namespace
}  // namespace sl
