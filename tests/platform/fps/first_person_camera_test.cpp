#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include "platform/core/engine.h"
#include "platform/fps/first_person_camera.h"

#include "platform/core/state_hash.h"
#include "platform/render/camera.h"
#include "support/frames.h"

namespace sl {
namespace {

constexpr double kDt = 1.0 / 60;

class FirstPersonCameraTest : public ::testing::Test {
 protected:
  FirstPersonCameraTest() {
    Entity& player = engine.CreateEntity("Player");
    events = player.AddComponent<PlayerEvents>();
    view = &engine.CreateEntity("View", &player);
    // Inactive until the lens and shake settings are in place, so the camera starts up with both.
    view->SetActive(false);
    lens = view->AddComponent<Camera>();
    camera = view->AddComponent<FirstPersonCamera>();
    camera->stompShakeDegrees = 3;
    camera->stompShakeTime = 0.5f;
    view->SetActive(true);
    camera->SetEulerAngles({10, 90});
  }
  // Read from the transform, so it includes the shake, unlike eulerAngles().
  float Pitch() const { return view->transform().localEulerAngles().x; }

  Engine engine;
  PlayerEvents* events = nullptr;
  Entity* view = nullptr;
  Camera* lens = nullptr;
  FirstPersonCamera* camera = nullptr;
};

TEST_F(FirstPersonCameraTest, FieldOfViewReachesTheCamera) {
  EXPECT_FLOAT_EQ(lens->fieldOfView, 60);
  camera->SetFieldOfView(25);
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 25);
  EXPECT_FLOAT_EQ(lens->fieldOfView, 25);
}

TEST_F(FirstPersonCameraTest, GroundStompKicksThePitchByIntensityAndSettles) {
  events->groundStomp.Send(2.0f);
  EXPECT_NEAR(Pitch(), 16, 1e-3);         // 10 + 3 degrees x intensity 2
  sl::test::StepFrames(engine, 15, kDt);  // half the settle time
  // The kick of 6 degrees fades evenly over 0.5 s, so 3 are left after 0.25 s.
  EXPECT_NEAR(camera->shakeOffset(), 3, 1e-3);
  EXPECT_NEAR(Pitch(), 13, 1e-3);
  sl::test::StepFrames(engine, 16, kDt);
  EXPECT_FLOAT_EQ(camera->shakeOffset(), 0);
  EXPECT_NEAR(Pitch(), 10, 1e-3);
  EXPECT_EQ(camera->eulerAngles(), glm::vec2(10, 90));  // the aim itself never moved
}

// A hit shakes the picture only: every camera under the view turns by the
// shake as it is drawn, while the view's own rotation, which the aim and the
// bullets take, stays, and nothing of it is in the state. It dies away in
// hurtShakeTime; a weak hit swings less than a full one.
TEST_F(FirstPersonCameraTest, AHurtShakesTheDrawnViewAndNeverTheAim) {
  Entity& weapons = engine.CreateEntity("WeaponView", view);
  Camera* overlay = weapons.AddComponent<Camera>();
  const glm::quat still(1, 0, 0, 0);
  const auto swing = [](const Camera* c) { return glm::degrees(glm::angle(c->drawnTurn)); };
  const glm::quat aim = view->transform().rotation();
  events->hurt.Send(DamageInfo{25});
  sl::test::StepFrames(engine, 1, kDt);
  EXPECT_GT(swing(lens), 0.3f);
  EXPECT_LE(swing(lens), camera->hurtShakeDegrees + 1e-3f);
  EXPECT_EQ(overlay->drawnTurn, lens->drawnTurn) << "the weapon's view shakes with it";
  EXPECT_EQ(view->transform().rotation(), aim);
  EXPECT_EQ(camera->eulerAngles(), glm::vec2(10, 90));
  const std::uint64_t shaken = StateHash::Of(engine);
  const glm::quat drawn = lens->drawnTurn;
  lens->drawnTurn = overlay->drawnTurn = still;
  EXPECT_EQ(StateHash::Of(engine), shaken) << "the shake is no part of the state";
  lens->drawnTurn = drawn;
  sl::test::StepFrames(engine, 21, kDt);  // 0.367 s, past the 0.35 s
  EXPECT_EQ(lens->drawnTurn, still);
  EXPECT_EQ(overlay->drawnTurn, still);
  EXPECT_EQ(view->transform().rotation(), aim);

  events->hurt.Send(DamageInfo{2});  // a graze: a quarter of the swing
  EXPECT_NEAR(glm::length(camera->hurtShake()), camera->hurtShakeDegrees * 0.25f, 1e-3f);
  events->hurt.Send(DamageInfo{100});  // more than a full hit: the full swing
  EXPECT_NEAR(glm::length(camera->hurtShake()), camera->hurtShakeDegrees, 1e-3f);
}

TEST_F(FirstPersonCameraTest, ADestroyedCameraLeavesTheStompSubscribers) {
  EXPECT_EQ(events->groundStomp.subscriberCount(), 1u);
  EXPECT_EQ(events->hurt.subscriberCount(), 1u);
  engine.DestroyNow(*view);
  EXPECT_EQ(events->groundStomp.subscriberCount(), 0u);
  EXPECT_EQ(events->hurt.subscriberCount(), 0u);
  events->hurt.Send(DamageInfo{10});
  events->groundStomp.Send(1.0f);  // no dangling subscriber
  EXPECT_EQ(events->zoom.onStart.size(), 0u);
  EXPECT_EQ(events->zoom.onStop.size(), 0u);
  ASSERT_TRUE(events->zoom.TryStart());
  events->zoom.TryStop();
}

TEST_F(FirstPersonCameraTest, TheViewWidensBackToWhereTheZoomBeganWhenItStops) {
  camera->SetFieldOfView(50);
  ASSERT_TRUE(events->zoom.TryStart());
  camera->SetFieldOfView(15);  // a scope narrows it while zoomed
  camera->SetFieldOfView(12);
  ASSERT_TRUE(events->zoom.TryStop());
  // The value from the start of the zoom counts, not the 15 or 12 set during it.
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 50);
  EXPECT_FLOAT_EQ(lens->fieldOfView, 50);
  // A change made while not zoomed is the one the next zoom returns to.
  camera->SetFieldOfView(70);
  ASSERT_TRUE(events->zoom.TryStart());
  camera->SetFieldOfView(20);
  // A forced stop has to restore the view just as a normal one does.
  events->zoom.ForceStop();
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 70);
}

}  // namespace
}  // namespace sl
