// The game's aim tracking: the reach per wielded weapon and, in automatic
// fire only, firing while an enemy is tracked.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "combat/game_crosshair.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "shooting_level.h"

namespace game {
namespace {

// Puts a crosshair with its own renderer and two textures into the shooting level and watches what
// tracking does to the fire flag, the texture and the ammunition. A test places its soldier first,
// calls Build() with the weapon to wield, picks the firing mode through level->isAutoFiring and
// then steps frames. Tracking and weapon meet in input->isFire: in automatic fire the crosshair
// sets and clears it, and the weapon shoots by it. LookAway() ends the tracking by turning the
// camera, so the soldier stays alive and in place.
class AimTrackingTest : public testing::ShootingLevel {
 protected:
  AimTrackingTest() {
    material.SetMainTexture(&idle);
    sl::Entity& mesh = engine.CreateEntity("CrossHair");
    renderer = mesh.AddComponent<sl::Renderer>();
    renderer->SetSharedMaterial(&material);
    crosshair = engine.CreateEntity("Aim").AddComponent<GameCrosshair>();
    crosshair->enemyLayers = sl::LayerBit(testing::kEnemyLayer);
    crosshair->trackingRadius = 0.1f;
    crosshair->enemyCrosshairTexture = &red;
    crosshair->crosshairRenderer = renderer;
  }
  // Runs a frame with the fire flag set beforehand, and tells whether it is
  // still set after.
  bool FireAfterFrameFrom(bool fire) {
    // Written before the step, so the returned value shows what the frame did: false to true is a
    // start, true to false a stop, no change means the flag was left alone.
    input->isFire = fire;
    engine.Step(testing::kFrame);
    return input->isFire;
  }
  sl::Texture* Shown() { return renderer->material()->mainTexture(); }
  void LookAway() { camera->SetEulerAngles({0, 90}); }

  sl::Texture idle{"Idle", {8, 8}};
  sl::Texture red{"Red", {8, 8}};
  sl::Material material{"Cross"};
  sl::Renderer* renderer = nullptr;
  GameCrosshair* crosshair = nullptr;
};

// The knife and the grenade throw have reaches of their own; the rifle, and even an empty name,
// get maxDistance.
TEST_F(AimTrackingTest, TheReachFollowsTheWieldedWeapon) {
  EXPECT_FLOAT_EQ(crosshair->ReachOf("1Knife"), 1.25f);
  EXPECT_FLOAT_EQ(crosshair->ReachOf("5GrenadeThrow"), 0);
  EXPECT_FLOAT_EQ(crosshair->ReachOf("4AssaultRifle"), crosshair->maxDistance);
  EXPECT_FLOAT_EQ(crosshair->ReachOf(""), crosshair->maxDistance);
}

TEST_F(AimTrackingTest, InAutomaticFireTheRifleFiresWhileTrackingAndStopsWhenNot) {
  Soldier soldier = MakeSoldier(30, false);
  Build();
  level->isAutoFiring = true;
  EXPECT_TRUE(FireAfterFrameFrom(false));
  EXPECT_EQ(Shown(), &red);
  RunFor(0.5);
  EXPECT_LT(rifle->ammo, 100) << "the weapon fires by itself";
  EXPECT_FALSE(soldier.bodyLedger->received.empty());
  LookAway();
  EXPECT_FALSE(FireAfterFrameFrom(true)) << "stopped on the first frame without an enemy";
  EXPECT_EQ(Shown(), &idle);
  // Counted after the frame that cleared the flag, so only rounds fired without an enemy could
  // change it.
  const int left = rifle->ammo;
  RunFor(0.5);
  EXPECT_EQ(rifle->ammo, left);
}

// A shotgun or the knife fires once a press: held by the tracking, it still
// fires at its own rate, not once for the whole tracking.
TEST_F(AimTrackingTest, InAutomaticFireAWeaponOfOneShotAPressFiresAgainAtItsRate) {
  Soldier soldier = MakeSoldier(30, false);
  rifle->automatic = false;
  rifle->fireRate = 2;
  Build();
  level->isAutoFiring = true;
  // At two shots a second the rounds leave at about 0, 0.5, 1, 1.5 and 2 s, which makes five. The
  // extra 0.05 s leaves room for the last one, and the sixth is not due before 2.5 s.
  RunFor(2.05);
  EXPECT_EQ(100 - rifle->ammo, 5) << "a shot at once, then one each half second";
  EXPECT_EQ(soldier.bodyLedger->received.size(), 5u);
  EXPECT_TRUE(input->isFire);
  LookAway();
  Frames(1);
  const int left = rifle->ammo;
  RunFor(1);
  EXPECT_EQ(rifle->ammo, left) << "no enemy tracked, no shot";
}

// One distance on each side of the knife's reach of 1.25.
struct KnifeCase {
  float distance;
  bool tracked;
};

// Lets the test framework print a failing case as a distance rather than as raw bytes.
std::ostream& operator<<(std::ostream& out, const KnifeCase& c) {
  return out << "enemy at " << c.distance;
}

class KnifeReachTest : public AimTrackingTest, public ::testing::WithParamInterface<KnifeCase> {};

TEST_P(KnifeReachTest, TheKnifeTracksOnlyWithin1Point25) {
  MakeSoldier(GetParam().distance, false);
  Build("1Knife");
  level->isAutoFiring = true;
  EXPECT_EQ(FireAfterFrameFrom(false), GetParam().tracked);
  EXPECT_EQ(crosshair->tracking(), GetParam().tracked);
  EXPECT_EQ(Shown(), GetParam().tracked ? &red : &idle);
}

// The name comes from tracked, not from the distance, so a further case with the same tracked
// value would need another naming: test names within a suite must differ.
INSTANTIATE_TEST_SUITE_P(Distances, KnifeReachTest,
                         ::testing::Values(KnifeCase{1, true}, KnifeCase{2, false}),
                         [](const auto& info) { return info.param.tracked ? "At1" : "At2"; });

TEST_F(AimTrackingTest, TheGrenadeThrowNeverStartsFireAndEachFrameStopsIt) {
  MakeSoldier(0.6f, false);  // point blank: even the sweep's start touches it
  Build("5GrenadeThrow");
  level->isAutoFiring = true;
  // Both starting values are tried each round: a cleared flag must stay cleared, and a set one
  // must be cleared again every time, not just once.
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_FALSE(FireAfterFrameFrom(false));
    EXPECT_FALSE(FireAfterFrameFrom(true)) << "ISFireStop() every frame";
  }
  EXPECT_FALSE(crosshair->tracking());
}

TEST_F(AimTrackingTest, AThrowWhileAutomaticFireTracksAnEnemyThrowsOnceAtTheThrowStep) {
  MakeSoldier(30, false);
  Build();
  level->isAutoFiring = true;
  RunFor(0.2);
  ASSERT_TRUE(input->isFire) << "the rifle fires at the tracked enemy";
  sl::Weapon& thrower = *player->FindChild("5GrenadeThrow")->GetComponent<sl::Weapon>();
  const int grenades = thrower.ammo;
  // Frames are counted from this press at 60 a second: 29 end just before the throw step, 30 reach
  // it at 0.5 s, 120 are 2 s with still one grenade gone, and 160 are about 2.67 s, just past the
  // 2.6 s at which the rifle is back in hand.
  input->GrenadeOneShot();
  Frames(29);
  EXPECT_EQ(status->activeWeaponName, "5GrenadeThrow");
  EXPECT_EQ(thrower.ammo, grenades) << "the fire flag left by the tracking threw nothing";
  Frames(1);
  EXPECT_EQ(thrower.ammo, grenades - 1) << "the throw step, 0.5 s after the press";
  Frames(90);
  EXPECT_EQ(thrower.ammo, grenades - 1) << "one grenade a throw";
  Frames(40);  // given back 2.5 s after the press, in hand 0.1 s later
  EXPECT_EQ(status->activeWeaponName, "4AssaultRifle");
  const int rounds = rifle->ammo;
  RunFor(0.3);
  EXPECT_LT(rifle->ammo, rounds) << "automatic fire goes on with the weapon given back";
}

// Tracking and the texture still follow the enemy here, while the flag keeps whatever value it
// had, with an enemy in view or without.
TEST_F(AimTrackingTest, TapToFireTracksAndRetexturesButNeverStartsOrStopsFiring) {
  MakeSoldier(30, false);
  Build();
  level->isAutoFiring = false;
  EXPECT_FALSE(FireAfterFrameFrom(false)) << "never started";
  EXPECT_TRUE(crosshair->tracking());
  EXPECT_EQ(Shown(), &red);
  EXPECT_TRUE(FireAfterFrameFrom(true)) << "the player's own fire goes on";
  LookAway();
  EXPECT_TRUE(FireAfterFrameFrom(true)) << "never stopped";
  EXPECT_FALSE(crosshair->tracking());
  EXPECT_EQ(Shown(), &idle);
}

}  // namespace
}  // namespace game
