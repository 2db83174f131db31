// The crouch as the body takes it: the view sinks and the box shrinks from
// its foot while the crouch lasts, and both come back when it stops.

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/fps/first_person_camera.h"
#include "platform/fps/player_crouch.h"
#include "platform/fps/player_events.h"
#include "platform/physics/box_collider.h"
#include "support/frames.h"

namespace sl {
namespace {

constexpr double kDt = 1.0 / 60;

// Each test calls Build itself, because the transition time has to be set before the player
// becomes active.
class PlayerCrouchTest : public ::testing::Test {
 protected:
  void Build(float transition) {
    Entity& player = engine.CreateEntity("Player");
    player.SetActive(false);
    events = player.AddComponent<PlayerEvents>();
    box = player.AddComponent<BoxCollider>();
    box->SetSize({0.6f, 1.8f, 0.6f});
    // Half the height as centre puts the foot at y = 0 (0.9 - 1.8 / 2), which the crouched box
    // must keep.
    box->SetCenter({0, 0.9f, 0});
    view = &engine.CreateEntity("View", &player);
    view->transform().SetLocalPosition({0, 1.7f, 0.1f});
    view->AddComponent<FirstPersonCamera>();
    crouch = player.AddComponent<PlayerCrouch>();
    crouch->crouchedEyeHeight = 1.1f;
    crouch->crouchedBodyHeight = 1.2f;
    crouch->transitionTime = transition;
    player.SetActive(true);
    engine.Step(kDt);
  }
  float Eye() const { return view->transform().localPosition().y; }
  void Run(double seconds) { test::StepSeconds(engine, seconds, kDt); }

  Engine engine;
  PlayerEvents* events = nullptr;
  BoxCollider* box = nullptr;
  Entity* view = nullptr;
  PlayerCrouch* crouch = nullptr;
};

TEST_F(PlayerCrouchTest, TheViewGlidesDownAndTheBodyShrinksFromItsFootThenBothComeBack) {
  Build(0.2f);
  EXPECT_FLOAT_EQ(crouch->standingEyeHeight(), 1.7f);
  ASSERT_TRUE(events->crouch.TryStart());
  // No frame runs between the start and these checks, so the box must change inside TryStart. A
  // height of 1.2 with the foot at 0 gives the centre 0.6.
  EXPECT_FLOAT_EQ(box->size().y, 1.2f) << "the body at once";
  EXPECT_FLOAT_EQ(box->center().y, 0.6f) << "its foot stays on the ground";
  EXPECT_FLOAT_EQ(box->size().x, 0.6f);
  Run(0.1);
  // The eye has 0.6 to sink in 0.2 s, so 0.1 s takes it from 1.7 to 1.4. One frame moves it 0.05,
  // more than the tolerance, so a glide that is a frame out fails.
  EXPECT_NEAR(Eye(), 1.4f, 0.02) << "half way after half the time";
  Run(0.2);
  EXPECT_FLOAT_EQ(Eye(), 1.1f);
  EXPECT_FLOAT_EQ(view->transform().localPosition().z, 0.1f) << "only the height moves";

  // Time stops before the crouch does, which separates the two effects: the box grows back at
  // once, the eye waits for scaled time.
  engine.time().timeScale = 0;
  ASSERT_TRUE(events->crouch.TryStop());
  EXPECT_FLOAT_EQ(box->size().y, 1.8f);
  EXPECT_FLOAT_EQ(box->center().y, 0.9f);
  Run(0.5);
  EXPECT_FLOAT_EQ(Eye(), 1.1f) << "the view stands still with time";
  engine.time().timeScale = 1;
  Run(0.3);
  EXPECT_FLOAT_EQ(Eye(), 1.7f);
  EXPECT_FALSE(crouch->crouched());
}

TEST_F(PlayerCrouchTest, WithoutATransitionTheViewJumps) {
  // The eye is read without stepping a frame, so with a zero time TryStart and TryStop must move
  // it themselves.
  Build(0);
  ASSERT_TRUE(events->crouch.TryStart());
  EXPECT_FLOAT_EQ(Eye(), 1.1f);
  ASSERT_TRUE(events->crouch.TryStop());
  EXPECT_FLOAT_EQ(Eye(), 1.7f);
}

}  // namespace
}  // namespace sl
