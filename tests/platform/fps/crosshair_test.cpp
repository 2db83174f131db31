// The crosshair's aim tracking: what it tracks and what hides an enemy, the
// reach of the sweep, the interacting and dead checks, the enemy texture and
// the drift towards a tracked enemy.

#include <memory>
#include <vector>

#include "platform/fps/crosshair.h"
#include "platform/render/material.h"
#include "shooting_range.h"

namespace sl::range_test {
namespace {

constexpr int kEnemyLayer = 8;

// Counts the hooks and takes its reach from the test.
class CountingCrosshair : public Crosshair {
  SL_COMPONENT(CountingCrosshair, Crosshair)
  float reach = 1000;
  int inReach = 0;
  int noneInReach = 0;

 protected:
  float TrackingReach() const override { return reach; }
  void OnEnemyInReach() override { ++inReach; }
  void OnNoEnemyInReach() override { ++noneInReach; }
};
SL_DEFINE_COMPONENT(CountingCrosshair, Crosshair) {}

class CrosshairTest : public ShootingRange {
 protected:
  CrosshairTest() {
    material.SetMainTexture(&idle);
    Entity& mesh = engine.CreateEntity("CrossHairMesh");
    renderer = mesh.AddComponent<Renderer>();
    renderer->SetSharedMaterial(&material);
    crosshair = engine.CreateEntity("Crosshair").AddComponent<CountingCrosshair>();
    crosshair->enemyLayers = LayerBit(kEnemyLayer);
    crosshair->trackingRadius = 0.2f;
    crosshair->enemyCrosshairTexture = &red;
    crosshair->crosshairRenderer = renderer;
    Build();
    crosshair->noneInReach = 0;  // the frame of the build had no enemy
  }
  // An enemy: a damage handler on its root, its body a child sphere on the
  // enemy layer, centred at (x, 1.5, z).
  Entity& Enemy(float x, float z) {
    Entity& root = engine.CreateEntity("Enemy");
    root.SetActive(false);
    root.AddComponent<DamageHandler>();
    Entity& body = engine.CreateEntity("Body", &root);
    body.SetLayer(kEnemyLayer);
    body.transform().SetPosition({x, kEye.y, z});
    body.AddComponent<SphereCollider>()->SetRadius(0.5f);
    root.SetActive(true);
    return root;
  }
  Texture* Shown() { return renderer->material()->mainTexture(); }

  Texture idle{"Idle", {8, 8}};
  Texture red{"Red", {8, 8}};
  Material material{"Cross"};
  Renderer* renderer = nullptr;
  CountingCrosshair* crosshair = nullptr;
};

TEST_F(CrosshairTest, AnEnemyUnderTheCrosshairIsTrackedWhileInReach) {
  Entity& enemy = Enemy(0, 10);
  Frames(1);
  EXPECT_EQ(crosshair->trackedEnemy(), &enemy) << "the enemy is the object that can be hurt";
  EXPECT_TRUE(crosshair->tracking());
  EXPECT_EQ(crosshair->inReach, 1);
  EXPECT_EQ(crosshair->noneInReach, 0);
  EXPECT_EQ(Shown(), &red);
  Frames(2);
  EXPECT_EQ(crosshair->inReach, 3) << "once a frame, once per sweep hit";

  camera->SetEulerAngles({0, 90});  // looking away
  Frames(1);
  EXPECT_EQ(crosshair->trackedEnemy(), nullptr);
  EXPECT_FALSE(crosshair->tracking());
  EXPECT_EQ(crosshair->noneInReach, 1);
  EXPECT_EQ(Shown(), &idle) << "the texture shown before comes back";
}

TEST_F(CrosshairTest, AnythingButAnEnemyInBetweenHidesIt) {
  Enemy(0, 10);
  Wall("Wall", 5).SetLayer(0);
  Frames(1);
  EXPECT_EQ(crosshair->trackedEnemy(), nullptr);
  EXPECT_EQ(crosshair->inReach, 0);
  EXPECT_EQ(crosshair->noneInReach, 1);
  EXPECT_EQ(Shown(), &idle);
}

TEST_F(CrosshairTest, AnotherEnemyInFrontIsNoObstacle) {
  Enemy(0, 10);
  Entity& front = Enemy(0, 5);
  Frames(1);
  EXPECT_EQ(crosshair->trackedEnemy(), &front);
  EXPECT_EQ(crosshair->inReach, 1) << "only hits on the tracked enemy count";
}

TEST_F(CrosshairTest, AnEnemyBeyondTheReachIsFoundButNotTracked) {
  Enemy(0, 10);
  crosshair->reach = 5;
  Frames(1);
  EXPECT_FALSE(crosshair->tracking());
  EXPECT_EQ(crosshair->trackedEnemy(), nullptr) << "forgotten at the end of the frame";
  EXPECT_EQ(crosshair->noneInReach, 1);
  crosshair->reach = 9.6f;  // the sphere's front at 9.5, the sweep's radius 0.2
  Frames(1);
  EXPECT_TRUE(crosshair->tracking());
}

TEST_F(CrosshairTest, EachPartOfTheTrackedEnemyTheSweepTouchesIsOneHit) {
  Entity& enemy = Enemy(0, 10);
  const auto part = [&](const char* name, glm::vec3 at, int layer) {
    Entity& e = engine.CreateEntity(name, &enemy);
    e.SetLayer(layer);
    e.transform().SetPosition(at);
    e.AddComponent<SphereCollider>()->SetRadius(0.3f);
  };
  part("Shield", {0, kEye.y, 0.4f}, kEnemyLayer);  // the sweep's start sphere overlaps it
  part("Head", {0.3f, kEye.y, 12}, kEnemyLayer);   // off the aim, within the sweep's radius
  part("Arm", {3, kEye.y, 10}, kEnemyLayer);       // beside the sweep's path
  part("Cape", {0, kEye.y, 14}, 0);                // on another layer
  Frames(1);
  EXPECT_EQ(crosshair->trackedEnemy(), &enemy);
  EXPECT_EQ(crosshair->inReach, 3) << "the body, the shield at distance 0 and the head";
  crosshair->reach = 11;  // the head is beyond it now
  Frames(1);
  EXPECT_EQ(crosshair->inReach, 5);
}

TEST_F(CrosshairTest, AReachOfZeroSweepsNothingEvenAtPointBlank) {
  Enemy(0, 0.6f);  // the sweep's start sphere overlaps it
  crosshair->reach = 0;
  Frames(3);
  EXPECT_EQ(crosshair->inReach, 0);
  EXPECT_EQ(crosshair->noneInReach, 3);
}

TEST_F(CrosshairTest, NothingIsTrackedWhileInteractingOrDead) {
  Enemy(0, 10);
  crosshair->interacting = true;
  Frames(1);
  EXPECT_EQ(crosshair->trackedEnemy(), nullptr);
  EXPECT_EQ(crosshair->noneInReach, 1);
  crosshair->interacting = false;
  Frames(1);
  ASSERT_TRUE(crosshair->tracking());
  ASSERT_TRUE(events->dead.TryStart());
  Frames(1);
  EXPECT_FALSE(crosshair->tracking());
  EXPECT_EQ(crosshair->trackedEnemy(), nullptr);
  EXPECT_EQ(Shown(), &idle);
}

TEST_F(CrosshairTest, ATextureChangedWhileTrackingIsLeftAlone) {
  Enemy(0, 10);
  Frames(1);
  Texture knife{"Knife", {8, 8}};
  renderer->material()->SetMainTexture(&knife);  // the game switched weapons
  camera->SetEulerAngles({0, 90});
  Frames(1);
  EXPECT_EQ(Shown(), &knife);
}

TEST_F(CrosshairTest, WithAssistedTargetingTheCrosshairDriftsToTheEnemyAndBack) {
  // 0.3 m right of the aim, 5 m off: within the sweep, about 3.43 degrees away.
  Enemy(0.3f, 5);
  crosshair->trackingRadius = 0.5f;
  crosshair->driftSpeed = 1;
  RunFor(1);
  EXPECT_TRUE(crosshair->tracking());
  EXPECT_FLOAT_EQ(crosshair->screenOffset().x, 0) << "no drift without assistance";
  crosshair->assistedTargeting = true;
  RunFor(1);
  EXPECT_NEAR(crosshair->screenOffset().x, 1, 0.02f);
  EXPECT_NEAR(crosshair->screenOffset().y, 0, 1e-4f);
  RunFor(4);
  EXPECT_NEAR(crosshair->screenOffset().x, glm::degrees(std::atan2(0.3f, 5.0f)), 1e-3f)
      << "it stops on the enemy";
  camera->SetEulerAngles({0, 90});
  RunFor(1);
  EXPECT_NEAR(crosshair->screenOffset().x, glm::degrees(std::atan2(0.3f, 5.0f)) - 1, 0.02f)
      << "on its way back to the centre";
}

}  // namespace
}  // namespace sl::range_test
