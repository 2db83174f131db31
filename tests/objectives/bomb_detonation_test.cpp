// The detonation place: its button in and out with the player, the blast, the
// camera shake and its end, and the mission complete screen with and without
// enemies left.

#include <gtest/gtest.h>

#include "objective_level.h"
#include "objectives/bomb_trigger_script.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/core/field_traits.h"
#include "platform/fps/player_events.h"
#include "platform/ui/button.h"

namespace game::test {
namespace {

// A level with one detonation zone 10 units from the origin, already active, and everything the
// blast touches. Tests call Begin with the enemy and bomb counts first, then walk the player in
// and click.
class BombDetonation : public ObjectiveLevel {
 protected:
  BombDetonation() {
    // Revealed by the last plant; here it is there from the start.
    sl::Entity& zone = Zone("Detonation", {0, 0, 10}, {2, 2, 2});
    place = &zone;
    panel = &HudObject("DetonateUI");
    sl::Entity& button_object = engine.CreateEntity("Detonate", panel);
    button = button_object.AddComponent<sl::Button>();
    // The listener is given as entity, class and method name, since the script is added to the
    // zone only further down. The button's own object is passed as the argument, which is how the
    // handler knows what to hide.
    button->onClick.Add(zone, BombTriggerScript::StaticClass(), "OnBombTrigger",
                        sl::FieldTraits<sl::Ref<sl::Entity>>::To(&button_object));
    blast = &engine.CreateEntity("Blast", levelSet);
    blast->SetActive(false);
    blast2 = &engine.CreateEntity("Blast2", levelSet);
    blast2->SetActive(false);
    wall = &engine.CreateEntity("Wall", levelSet);
    barrel = &engine.CreateEntity("Barrel", levelSet);
    bombScreen = &HudObject("BombComplete");

    script = zone.AddComponent<BombTriggerScript>();
    script->bombTriggerUI = panel;
    script->bombExplosionParticle = blast;
    script->bombExplosionParticle2 = blast2;
    script->playerManager = playerManager;
    script->missionCompleteScreen = completeScreen;
    // These start active and the blast switches them off, the opposite of the two particle objects
    // above.
    script->objToOnBlast = {sl::Ref<sl::Entity>(wall), sl::Ref<sl::Entity>(barrel)};
    // Counts the events and ignores their strength, so a test can tell how many frames the shake
    // lasted.
    player->GetComponent<sl::PlayerEvents>()->groundStomp.Subscribe([this](float) { ++stomps; });
  }

  // The assertions need a void function, and a failed one leaves only this helper, not the calling
  // test.
  void WalkInAndDetonate() {
    WalkTo({0, 0, 10});
    ASSERT_TRUE(panel->activeSelf());
    ASSERT_TRUE(button->Click());
  }
  std::size_t Explosions() {
    return sl::AudioSystem::Of(engine).recording()->Count(sl::AudioCall::kOneShot, "explosion");
  }

  // A weak reference, because the zone is removed when the shake ends. The script pointer below
  // belongs to that zone and must not be used once this reads false.
  sl::Ref<sl::Entity> place;
  sl::Entity* panel = nullptr;
  sl::Button* button = nullptr;
  sl::Entity *blast = nullptr, *blast2 = nullptr, *wall = nullptr, *barrel = nullptr;
  sl::Entity* bombScreen = nullptr;
  BombTriggerScript* script = nullptr;
  int stomps = 0;
};

TEST_F(BombDetonation, TheButtonShowsWhileThePlayerIsInsideOnly) {
  Begin(0, 1);
  // The fixture never sets this field; the script has found the placement by itself.
  EXPECT_EQ(script->levelPlacementManager.get(), placement);
  // A crate enters first, to show that a collider other than the player's leaves the panel hidden.
  Crate({0, 0, 10});
  Frames(3);
  EXPECT_FALSE(panel->activeSelf());
  WalkTo({0, 0, 10});
  EXPECT_TRUE(panel->activeSelf());
  WalkTo({0, 0, 0});
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(BombDetonation, TheBlastShakesTheCameraForThreeTenthsOfASecondThenTheZoneGoes) {
  Begin(3, 1);
  WalkInAndDetonate();
  // No frame has run since the click, so all the checks down to the flag see what the click did at
  // once.
  const double blasted_at = Now();
  EXPECT_EQ(Explosions(), 1u);
  EXPECT_TRUE(blast->activeSelf());
  EXPECT_TRUE(blast2->activeSelf());
  EXPECT_FALSE(button->entity().activeSelf()) << "the pressed button hides itself";
  EXPECT_FALSE(wall->activeSelf());
  EXPECT_FALSE(barrel->activeSelf());
  EXPECT_EQ(placement->remainingBomb, 0);
  EXPECT_TRUE(playerManager->temp);

  // The flag stays on, and the camera shakes every frame, until the delay is up.
  Frames(1);
  EXPECT_GT(camera->shakeOffset(), 0);
  // The small tolerance absorbs rounding: 18 steps of 1/60 s may add up to slightly under 0.3, and
  // without it a 19th frame could run. One frame has passed already, so the loop runs 17 more.
  while (Now() - blasted_at < BombTriggerScript::kShakeTime - 1e-9) {
    EXPECT_TRUE(playerManager->temp) << "at " << Now() - blasted_at << " s";
    ASSERT_TRUE(place);
    Frames(1);
  }
  EXPECT_FALSE(playerManager->temp);
  EXPECT_EQ(stomps, 18) << "one ground stomp each frame of the 0.3 s at 60 frames per second";
  EXPECT_FALSE(place) << "the detonation place is removed when the shake ends";
  Seconds(0.5);
  EXPECT_EQ(stomps, 18);
  EXPECT_EQ(camera->shakeOffset(), 0);
}

// The screen the detonation asks for, 7 s after it, as the enemies left decide.
struct Remaining {
  // Can be negative; the -1 case expects the screen just as 0 does.
  int enemies;
  bool shown;
};

class DetonationCompletion : public BombDetonation,
                             public ::testing::WithParamInterface<Remaining> {};

TEST_P(DetonationCompletion, ShowsTheScreenSevenSecondsLaterOnlyWithNoEnemyLeft) {
  // The placement's own screen is another object here, so only the
  // detonation's request can show this one.
  script->missionCompleteScreen = bombScreen;
  Begin(GetParam().enemies, 1);
  WalkInAndDetonate();
  const double blasted_at = Now();
  Seconds(1);
  // The request has to outlive the zone that made it, which went 0.3 s after the blast.
  ASSERT_FALSE(place) << "the zone is long gone when the screen comes due";
  while (Now() - blasted_at < BombTriggerScript::kCompleteDelay - 1e-9) {
    ASSERT_FALSE(bombScreen->activeSelf()) << "at " << Now() - blasted_at << " s";
    Frames(1);
  }
  EXPECT_EQ(bombScreen->activeSelf(), GetParam().shown);
  // The count is judged once, when the delay is up: two more seconds neither hide a shown screen
  // nor bring a refused one.
  Seconds(2);
  EXPECT_EQ(bombScreen->activeSelf(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(EnemiesLeft, DetonationCompletion,
                         ::testing::Values(Remaining{0, true}, Remaining{-1, true},
                                           Remaining{2, false}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so -1 can't
                           // be used as it stands.
                           const int n = info.param.enemies;
                           return n < 0 ? std::string("minus1") : std::to_string(n);
                         });

TEST_F(BombDetonation, WithEnemiesLeftTheScreenComesOnceTheLastOneDies) {
  Begin(2, 1);
  WalkInAndDetonate();
  // Long enough for the detonation's own request to come due at 7 s and find two enemies left. The
  // screen seen later therefore comes from the placement, which waits its own 7 s from the moment
  // the count reaches 0: not yet at 6.9 s, shown by 7.1 s.
  Seconds(10);
  EXPECT_FALSE(completeScreen->activeSelf());
  EXPECT_EQ(placement->remainingBomb, 0);
  placement->remainingEnemy = 0;  // the last two deaths
  Seconds(6.9);
  EXPECT_FALSE(completeScreen->activeSelf());
  Seconds(0.2);
  EXPECT_TRUE(completeScreen->activeSelf());
}

TEST_F(BombDetonation, AShownScreenStaysShownAndTheOperationsAreReachableByName) {
  Begin(0, 1);
  script->ShowMissionCompleteScreen();
  EXPECT_TRUE(completeScreen->activeSelf());
  script->ShowMissionCompleteScreen();
  EXPECT_TRUE(completeScreen->activeSelf());
  script->EarthQuakeStart();
  EXPECT_TRUE(playerManager->temp);
  // Scheduling the stop by its name does the same as the end of a real shake: the flag goes off
  // and the zone is removed. It comes last because the script goes with the zone.
  script->ScheduleCall(BombTriggerScript::kEarthQuakeStop, 0.1);
  Seconds(0.2);
  EXPECT_FALSE(playerManager->temp);
  EXPECT_FALSE(place);
}

}  // namespace
}  // namespace game::test
