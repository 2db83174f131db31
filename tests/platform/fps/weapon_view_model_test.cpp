// The weapon in hand: its states follow the weapon (Draw on coming into the
// hand, Fire per shot, Reload for a reload and back to Idle however it ends),
// and its offsets on the view (sway after a turn, the kick of a shot, the
// walk's bob) go back to the rest pose; the zoom hides it and shows it again.

#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/core/engine.h"
#include "platform/fps/first_person_camera.h"
#include "platform/fps/player_events.h"
#include "platform/fps/weapon_set.h"
#include "platform/fps/weapon_view_model.h"
#include "platform/render/renderer.h"
#include "support/frames.h"

namespace sl {
namespace {

constexpr double kDt = 1.0 / 60;

// Counts the Fire state's entries by its event at time 0.
class FireCounter : public Behaviour {
  SL_COMPONENT(FireCounter, Behaviour)
  int fired = 0;
  void Fired() { ++fired; }
};
SL_DEFINE_COMPONENT(FireCounter, Behaviour) {
  b.Operation("Fired", &FireCounter::Fired);
}

// A weapon's controller as the content writes one: Draw, Fire and Reload
// lead back to Idle at their ends.
const char* const kController = R"({
  "defaultState": "Idle",
  "states": [
    {"name": "Draw", "clip": "draw", "length": 0.25, "transitions": [{"to": "Idle", "exitTime": 1}]},
    {"name": "Idle", "clip": "idle", "length": 2, "loop": true},
    {"name": "Fire", "clip": "fire", "length": 0.09,
     "events": [{"time": 0, "operation": "Fired"}], "transitions": [{"to": "Idle", "exitTime": 1}]},
    {"name": "Reload", "clip": "reload", "length": 0.5, "transitions": [{"to": "Idle", "exitTime": 1}]}
  ]
})";

bool Near(glm::vec3 a, glm::vec3 b, float tolerance = 1e-5f) {
  return glm::length(a - b) <= tolerance;
}
// The two rotations turn the forward and up axes alike, within `tolerance`.
bool SameTurn(glm::quat a, glm::quat b, float tolerance = 1e-5f) {
  return Near(a * glm::vec3(0, 0, 1), b * glm::vec3(0, 0, 1), tolerance) &&
         Near(a * glm::vec3(0, 1, 0), b * glm::vec3(0, 1, 0), tolerance);
}
const glm::quat kNoTurn(1, 0, 0, 0);

class WeaponViewModelTest : public ::testing::Test {
 protected:
  WeaponViewModelTest() {
    controller = static_cast<AnimatorController*>(engine.assets().Add(
        AnimatorController::Declare("FpTest", nlohmann::json::parse(kController))));
    player = &engine.CreateEntity("Player");
    player->SetActive(false);
    events = player->AddComponent<PlayerEvents>();
    Entity& view = engine.CreateEntity("FirstPersonView", player);
    view.transform().SetLocalPosition({0, 1.7f, 0});
    camera = view.AddComponent<FirstPersonCamera>();
    Entity& weapons = engine.CreateEntity("Weapons", player);
    rifle = Arm(weapons, "1Rifle", 10, &rifle_model);
    pistol = Arm(weapons, "2Pistol", 4, &pistol_model);
    set = player->AddComponent<WeaponSet>();
    set->switchTime = 0.25f;
    set->startIndex = 1;
    player->SetActive(true);
    engine.Step(kDt);
  }
  // A weapon with its model at the rest pose a view-space model has.
  Weapon* Arm(Entity& weapons, const std::string& name, float rate, WeaponViewModel** model) {
    Entity& e = engine.CreateEntity(name, &weapons);
    auto* w = e.AddComponent<Weapon>();
    w->ammo = w->clipSize = 30;
    w->clips = 2;
    w->reloadTime = 0.5f;
    w->fireRate = rate;
    Entity& m = engine.CreateEntity("Model", &e);
    m.AddComponent<Animator>()->controller = controller;
    m.AddComponent<Renderer>();
    m.AddComponent<FireCounter>();
    *model = m.AddComponent<WeaponViewModel>();
    return w;
  }
  WeaponViewModel& Held() { return set->current() == rifle ? *rifle_model : *pistol_model; }
  Animator& AnimatorOf(WeaponViewModel& m) { return *m.entity().GetComponent<Animator>(); }
  void Frames(int n) { sl::test::StepFrames(engine, n, kDt); }
  void Seconds(double s) { sl::test::StepSeconds(engine, s, kDt); }
  // Where the model stands relative to the view, and how it is turned.
  glm::vec3 InView(const WeaponViewModel& m) const {
    return camera->transform().InverseTransformPoint(m.transform().position());
  }
  glm::quat TurnInView(const WeaponViewModel& m) const {
    return glm::inverse(camera->transform().rotation()) * m.transform().rotation();
  }
  void Turn(glm::vec2 pitch_yaw) { camera->SetEulerAngles(camera->eulerAngles() + pitch_yaw); }

  Engine engine;
  AnimatorController* controller = nullptr;
  Entity* player = nullptr;
  PlayerEvents* events = nullptr;
  FirstPersonCamera* camera = nullptr;
  WeaponSet* set = nullptr;
  Weapon* rifle = nullptr;
  Weapon* pistol = nullptr;
  WeaponViewModel* rifle_model = nullptr;
  WeaponViewModel* pistol_model = nullptr;
};

TEST_F(WeaponViewModelTest, AtRestTheModelFollowsTheViewWhereverItLooks) {
  camera->SetEulerAngles({12, 135});
  player->transform().SetLocalPosition({3, 0, -4});
  Seconds(1.5);  // the jump has swayed it, and it has settled
  WeaponViewModel& m = *rifle_model;
  EXPECT_LT(glm::length(m.sway()), 1e-4);
  EXPECT_EQ(m.bob(), glm::vec2(0));
  EXPECT_TRUE(Near(InView(m), glm::vec3(0), 1e-5f))
      << "at the view's origin, as the model was authored";
  EXPECT_TRUE(SameTurn(TurnInView(m), kNoTurn, 1e-5f));
}

TEST_F(WeaponViewModelTest, ARestPoseWrittenOnTheModelIsKeptInTheView) {
  Entity& e = engine.CreateEntity("3Carbine", engine.FindPath("Player/Weapons"));
  e.SetActive(false);
  e.AddComponent<Weapon>();
  Entity& m = engine.CreateEntity("Model", &e);
  m.transform().SetLocalPosition({0.05f, -0.02f, 0.1f});
  m.transform().SetLocalEulerAngles({0, 5, 0});
  m.AddComponent<Animator>()->controller = controller;
  auto* model = m.AddComponent<WeaponViewModel>();
  set->RefreshList();
  ASSERT_TRUE(set->SelectByName("3Carbine"));
  camera->SetEulerAngles({-8, 40});
  Seconds(0.5);
  EXPECT_TRUE(Near(InView(*model), {0.05f, -0.02f, 0.1f}));
  EXPECT_TRUE(SameTurn(TurnInView(*model), Transform::RotationFromEuler({0, 5, 0})));
}

TEST_F(WeaponViewModelTest, SwayLagsTheTurnWithinItsLimitAndSpringsBackToRest) {
  WeaponViewModel& m = *rifle_model;
  Turn({0, 10});  // ten degrees right in one frame
  Frames(1);
  // It lags: turned and shifted left, 0.2 of the turn, less one frame of its return.
  const float left = -0.2f * 10 * std::exp(-static_cast<float>(kDt) / m.swayReturnTime);
  EXPECT_NEAR(m.sway().y, left, 1e-4);
  EXPECT_FLOAT_EQ(m.sway().x, 0);
  EXPECT_LT(m.offsetPosition().x, 0);
  EXPECT_LT((TurnInView(m) * glm::vec3(0, 0, 1)).x, 0) << "the muzzle points left of the view";
  Turn({-10, 0});  // looking up: it sinks and tips down
  Frames(1);
  EXPECT_GT(m.sway().x, 0);
  EXPECT_LT(m.offsetPosition().y, 0);

  Turn({0, 100});  // a whip far past the limit
  Frames(1);
  EXPECT_GE(m.sway().y, -m.swayMaxDegrees);
  EXPECT_LT(m.sway().y, -4);

  Seconds(1);  // ten time constants
  EXPECT_LT(std::abs(m.sway().x) + std::abs(m.sway().y), 1e-3);
  EXPECT_TRUE(Near(InView(m), glm::vec3(0), 1e-4f));
  EXPECT_TRUE(SameTurn(TurnInView(m), kNoTurn, 1e-4f));
}

TEST_F(WeaponViewModelTest, ATurnAcrossTheHalfTurnOfYawIsTheShortWayRound) {
  camera->SetEulerAngles({0, 179});
  Seconds(1.5);                       // settled after that turn
  camera->SetEulerAngles({0, -179});  // two degrees right
  Frames(1);
  EXPECT_NEAR(rifle_model->sway().y, -0.4f * std::exp(-static_cast<float>(kDt) / 0.1f), 1e-4);
}

TEST_F(WeaponViewModelTest, EachShotKicksBackAndUpAndTheKickRecoversInItsTime) {
  WeaponViewModel& m = *rifle_model;
  // The first round leaves at the start, here between frames: the next frame
  // shows the kick one frame on.
  ASSERT_TRUE(events->attack.TryStart());
  events->attack.TryStop();
  Frames(1);
  const auto eased = [](int frames) { return std::pow(1 - frames * kDt / 0.15, 2); };
  EXPECT_NEAR(m.kick(), eased(1), 1e-5);
  EXPECT_NEAR(m.offsetPosition().z, -m.kickBack * eased(1), 1e-6);
  EXPECT_NEAR(m.offsetPosition().y, m.kickUp * eased(1), 1e-6);
  EXPECT_GT((TurnInView(m) * glm::vec3(0, 0, 1)).y, 0) << "the muzzle rises";
  EXPECT_LT(InView(m).z, 0) << "towards the camera";
  Frames(4);  // eased most of the way down
  EXPECT_NEAR(m.kick(), eased(5), 1e-5);
  Frames(5);  // 0.15 s and more: recovered
  EXPECT_FLOAT_EQ(m.kick(), 0);
  EXPECT_TRUE(Near(InView(m), glm::vec3(0)));
}

TEST_F(WeaponViewModelTest, FireRestartsOnEveryShotOfAnAutomaticBurst) {
  auto* counter = rifle_model->entity().GetComponent<FireCounter>();
  Seconds(0.5);  // the draw is over
  ASSERT_TRUE(events->attack.TryStart());
  Seconds(0.5);  // at 10 shots a second: the first at once, then every 6 frames
  events->attack.TryStop();
  Frames(1);
  EXPECT_EQ(rifle->ammo, 30 - 6);
  EXPECT_EQ(counter->fired, 6) << "one Fire per shot";
  Seconds(0.2);
  EXPECT_EQ(AnimatorOf(*rifle_model).currentStateName(), "Idle");
  EXPECT_EQ(counter->fired, 6);
}

TEST_F(WeaponViewModelTest, DrawPlaysWhenAWeaponComesIntoTheHand) {
  EXPECT_EQ(AnimatorOf(*rifle_model).currentStateName(), "Draw") << "the first weapon too";
  Seconds(0.5);
  EXPECT_EQ(AnimatorOf(*rifle_model).currentStateName(), "Idle");
  ASSERT_TRUE(set->SelectByIndex(2));
  Seconds(0.25);
  ASSERT_EQ(set->current(), pistol);
  EXPECT_FALSE(rifle_model->isActiveAndEnabled());
  Animator& drawn = AnimatorOf(*pistol_model);
  EXPECT_EQ(drawn.currentStateName(), "Draw");
  EXPECT_LE(drawn.stateTime(), kDt + 1e-9) << "from its start";
  Seconds(0.25);
  EXPECT_EQ(drawn.currentStateName(), "Idle");
  ASSERT_TRUE(set->SelectByIndex(1));
  Seconds(0.25);
  EXPECT_EQ(AnimatorOf(*rifle_model).currentStateName(), "Draw") << "again on coming back";
}

TEST_F(WeaponViewModelTest, ReloadPlaysForTheReloadAndIdleFollowsHoweverItEnds) {
  Seconds(0.5);
  rifle->ammo = 10;
  ASSERT_TRUE(events->reload.TryStart());
  Animator& a = AnimatorOf(*rifle_model);
  EXPECT_EQ(a.currentStateName(), "Reload");
  EXPECT_EQ(AnimatorOf(*pistol_model).currentStateName(), "Draw")
      << "the weapon out of the hand reloads nothing";
  Seconds(0.4);
  EXPECT_EQ(a.currentStateName(), "Reload");
  Seconds(0.1);
  EXPECT_FALSE(events->reload.active());
  EXPECT_EQ(a.currentStateName(), "Idle");
  EXPECT_EQ(rifle->ammo, 30);

  // Cut short by death: back to Idle at once.
  rifle->ammo = 10;
  ASSERT_TRUE(events->reload.TryStart());
  Seconds(0.2);
  ASSERT_TRUE(events->dead.TryStart());
  EXPECT_FALSE(events->reload.active());
  EXPECT_EQ(a.currentStateName(), "Idle");
}

TEST_F(WeaponViewModelTest, TheZoomHidesTheModelAndShowsItAfter) {
  Renderer* shown = rifle_model->entity().GetComponent<Renderer>();
  // A part switched off by someone else stays off after the zoom.
  Entity& part = engine.CreateEntity("Sight", &rifle_model->entity());
  Renderer* off = part.AddComponent<Renderer>();
  off->SetEnabled(false);
  ASSERT_TRUE(events->zoom.TryStart());
  EXPECT_TRUE(rifle_model->hidden());
  EXPECT_FALSE(shown->enabled());
  Frames(10);
  EXPECT_FALSE(shown->enabled());
  ASSERT_TRUE(events->zoom.TryStop());
  EXPECT_FALSE(rifle_model->hidden());
  EXPECT_TRUE(shown->enabled());
  EXPECT_FALSE(off->enabled());
  // The switch ends a zoom: the next weapon comes into the hand shown.
  ASSERT_TRUE(events->zoom.TryStart());
  ASSERT_TRUE(set->SelectByIndex(2));
  Seconds(0.25);
  EXPECT_FALSE(pistol_model->hidden());
  EXPECT_TRUE(pistol_model->entity().GetComponent<Renderer>()->enabled());
  EXPECT_TRUE(shown->enabled());
}

// The player walking along x at `speed` (metres a second), and the largest bob
// that walk shows once faded in.
struct Walk {
  float speed;
  float across;
  float up;
};

TEST_F(WeaponViewModelTest, TheBobIsAFigureEightThatGrowsWithTheWalkAndIsNoneStandingStill) {
  WeaponViewModel& m = *rifle_model;
  Seconds(2);
  EXPECT_EQ(m.bob(), glm::vec2(0)) << "standing still";
  const Walk kWalks[] = {{4, 0.012f, 0.006f}, {2, 0.006f, 0.003f}, {8, 0.012f, 0.006f}};
  for (const Walk& walk : kWalks) {
    SCOPED_TRACE(walk.speed);
    glm::vec2 most(0);
    int crossings_across = 0, crossings_up = 0;
    glm::vec2 last = m.bob();
    for (int i = 0; i < 240; ++i) {  // four seconds
      player->transform().Translate({walk.speed * static_cast<float>(kDt), 0, 0}, true);
      Frames(1);
      const glm::vec2 b = m.bob();
      if (i >= 30) {  // faded in
        most = glm::max(most, glm::abs(b));
        crossings_across += (b.x > 0) != (last.x > 0) ? 1 : 0;
        crossings_up += (b.y > 0) != (last.y > 0) ? 1 : 0;
      }
      last = b;
    }
    EXPECT_NEAR(most.x, walk.across, walk.across * 0.05f);
    EXPECT_NEAR(most.y, walk.up, walk.up * 0.05f);
    // Twice as many dips as swings across: the figure-eight.
    EXPECT_NEAR(static_cast<float>(crossings_up) / static_cast<float>(crossings_across), 2, 0.3);
    Seconds(m.bobFadeTime + kDt);
    EXPECT_EQ(m.bob(), glm::vec2(0)) << "still again";
    EXPECT_TRUE(Near(InView(m), glm::vec3(0)));
  }
}

TEST_F(WeaponViewModelTest, AModelGoneLeavesNoListenersBehind) {
  const std::size_t shots = rifle->shotListeners.size();
  const std::size_t reloads = events->reload.onStart.size();
  const std::size_t zooms = events->zoom.onStop.size();
  engine.DestroyNow(rifle_model->entity());
  EXPECT_EQ(rifle->shotListeners.size(), shots - 1);
  EXPECT_EQ(events->reload.onStart.size(), reloads - 1);
  EXPECT_EQ(events->zoom.onStop.size(), zooms - 1);
  ASSERT_TRUE(events->attack.TryStart());  // nothing dangling answers
  events->attack.TryStop();
  ASSERT_TRUE(events->zoom.TryStart());
}

}  // namespace
}  // namespace sl
