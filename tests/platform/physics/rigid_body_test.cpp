// Rigid bodies: moving ones fall under gravity and write their pose to their
// transform after each step; kinematic ones go where their transform is put;
// nothing moves while the time scale is 0.

#include "physics_test_util.h"

namespace sl::physics_test {
namespace {

class RigidBodyTest : public PhysicsTest {
 protected:
  RigidBody& Ball(glm::vec3 at) {
    SphereCollider& s = Sphere("Ball", at, 0.5f);
    return *s.entity().AddComponent<RigidBody>();
  }
};

TEST_F(RigidBodyTest, AMovingBodyFallsUnderGravity) {
  RigidBody& ball = Ball({0, 10, 0});
  Frames(60);  // 50 steps of 0.02 s
  // Bullet integrates velocity first: y = 10 - g dt² n (n + 1) / 2.
  const float expected = 10 - 9.81f * 0.02f * 0.02f * 50 * 51 / 2;
  EXPECT_NEAR(ball.transform().position().y, expected, 1e-3f);
  EXPECT_NEAR(ball.velocity().y, -9.81f, 1e-3f);
  EXPECT_NEAR(ball.transform().position().x, 0, 1e-6f);
}

TEST_F(RigidBodyTest, KinematicBodiesAndBodiesWithoutGravityStayPut) {
  RigidBody& kinematic = Ball({0, 10, 0});
  kinematic.SetKinematic(true);
  SphereCollider& other = Sphere("Floating", {5, 10, 0}, 0.5f);
  RigidBody& floating = *other.entity().AddComponent<RigidBody>();
  floating.SetUseGravity(false);
  Frames(60);
  EXPECT_EQ(kinematic.transform().position(), glm::vec3(0, 10, 0));
  EXPECT_EQ(kinematic.velocity(), glm::vec3(0.0f));
  EXPECT_NEAR(floating.transform().position().y, 10, 1e-5f);
}

TEST_F(RigidBodyTest, AKinematicBodyTurnedMovingStartsToFall) {
  RigidBody& ball = Ball({0, 10, 0});
  ball.SetKinematic(true);
  Frames(30);
  ball.SetKinematic(false);
  Frames(60);
  EXPECT_LT(ball.transform().position().y, 6);
  ball.SetKinematic(true);
  const glm::vec3 held = ball.transform().position();
  Frames(30);
  EXPECT_EQ(ball.transform().position(), held);
}

TEST_F(RigidBodyTest, TimeScaleZeroFreezesTheSimulation) {
  RigidBody& ball = Ball({0, 10, 0});
  Frames(10);
  const glm::vec3 at = ball.transform().position();
  const glm::vec3 v = ball.velocity();
  engine.time().timeScale = 0;
  Frames(120);
  EXPECT_EQ(ball.transform().position(), at);
  EXPECT_EQ(ball.velocity(), v);
  engine.time().timeScale = 1;
  Frames(1);
  EXPECT_LT(ball.transform().position().y, at.y);
}

TEST_F(RigidBodyTest, ABallComesToRestOnAStaticFloor) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  RigidBody& ball = Ball({0, 3, 0});
  Frames(240);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(glm::length(ball.velocity()), 0, 0.05f);
  // A ray from above finds the ball where the body put its object.
  auto hit = Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->entity().name(), "Ball");
  EXPECT_EQ(hit->rigidBody, &ball);
  EXPECT_NEAR(hit->point.y, 1, 0.02f);
}

// At rest it sleeps: its transform is no longer written every step (so the
// world needs no new look at the colliders), and a push, a placing by hand or
// a blow from a moving body wakes it.
TEST_F(RigidBodyTest, ABodyAtRestSleepsUntilPushedPlacedOrStruck) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  RigidBody& ball = Ball({0, 3, 0});
  Frames(360);
  const std::uint64_t resting = ball.transform().writeStamp();
  Frames(30);
  EXPECT_EQ(ball.transform().writeStamp(), resting) << "asleep, nothing is written";
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);

  ball.AddForce({0, 5, 0}, ForceMode::kVelocityChange);
  Frames(10);
  EXPECT_GT(ball.transform().position().y, 0.8f) << "woken by the push";
  Frames(360);
  ball.transform().SetPosition({0, 3, 0});
  Frames(30);
  EXPECT_LT(ball.transform().position().y, 2.9f) << "placed in the air, it falls";
  Frames(360);
  RigidBody& striker = Ball({-3, 0.5f, 0});
  striker.SetVelocity({6, 0, 0});
  Frames(60);
  EXPECT_GT(ball.transform().position().x, 0.2f) << "struck by a moving body, it rolls";
}

TEST_F(RigidBodyTest, AKinematicBodyPushesAMovingOne) {
  world().SetGravity({0, 0, 0});
  RigidBody& ball = Ball({0, 0, 0});
  Entity& paddle = Make("Paddle", {-2, 0, 0});
  paddle.AddComponent<BoxCollider>()->SetSize({1, 2, 2});
  paddle.AddComponent<RigidBody>()->SetKinematic(true);
  for (int i = 0; i < 60; ++i) {
    paddle.transform().Translate({0.05f, 0, 0}, true);
    engine.Step(kFrame);
  }
  // The paddle ended at x = 1; the ball is pushed ahead of it.
  EXPECT_NEAR(paddle.transform().position().x, 1, 1e-4f);
  EXPECT_GT(ball.transform().position().x, 1.5f);
}

TEST_F(RigidBodyTest, VelocityForcesAndTeleportsMoveTheBody) {
  world().SetGravity({0, 0, 0});
  RigidBody& ball = Ball({0, 0, 0});
  ball.SetVelocity({1, 0, 0});
  Frames(60);
  EXPECT_NEAR(ball.transform().position().x, 1, 1e-3f);

  // Put elsewhere by hand: it jumps, keeping its velocity.
  ball.transform().SetPosition({10, 0, 0});
  Frames(60);
  EXPECT_NEAR(ball.transform().position().x, 11, 1e-3f);

  ball.SetMass(2);
  ball.AddForce({0, 4, 0}, ForceMode::kImpulse);  // 2 m/s up on 2 kg
  EXPECT_NEAR(ball.velocity().y, 2, 1e-4f);
  ball.AddForce({0, 0, 3}, ForceMode::kVelocityChange);
  EXPECT_NEAR(ball.velocity().z, 3, 1e-4f);
  ball.AddForce({0, 0, 0}, ForceMode::kForce);
  EXPECT_NEAR(ball.velocity().x, 1, 1e-4f);
  // A force acts over the step: 100 N for 0.02 s on 2 kg is 1 m/s.
  ball.AddForce({-100, 0, 0});
  Frames(2);  // one physics step (the last 60 frames left nothing over)
  EXPECT_NEAR(ball.velocity().x, 0, 1e-3f);
}

TEST_F(RigidBodyTest, ABodyOutOfPlayKeepsItsVelocityForLater) {
  world().SetGravity({0, 0, 0});
  RigidBody& ball = Ball({0, 0, 0});
  ball.SetVelocity({0, 0, 2});
  ball.entity().SetActive(false);
  EXPECT_EQ(ball.velocity(), glm::vec3(0, 0, 2));
  Frames(30);
  EXPECT_EQ(ball.transform().position(), glm::vec3(0, 0, 0));
  ball.entity().SetActive(true);
  Frames(60);
  EXPECT_NEAR(ball.transform().position().z, 2, 1e-3f);
}

}  // namespace
}  // namespace sl::physics_test
