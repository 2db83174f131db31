// The game's rules on the player's bullets: headshots, hit boxes, other tags
// and bullets that deliver through the damage handler only.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/fps/damage_handler.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "shooting_level.h"

namespace game {
namespace {

using testing::ShootingLevel;

// One bullet damage and one random seed. The damage matters to body hits and must not matter to
// headshots, while the popup's number is checked as a range whatever the seed.
struct HitCase {
  float damage;
  std::uint64_t seed;
};

std::ostream& operator<<(std::ostream& out, const HitCase& c) {
  return out << "damage " << c.damage << ", seed " << c.seed;
}

// The damages lie on both sides of 100 and include a fraction, so a headshot's fixed 100 cannot be
// mistaken for the bullet's own value, nor a body hit's damage for a rounded one.
const HitCase kHitCases[] = {{1, 1}, {7, 2}, {250, 3}, {0.5f, 44}, {99, 2024}};

class HeadshotTest : public ShootingLevel, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HeadshotTest, DealsExactly100AndShowsABigNumber) {
  engine.random().Seed(GetParam().seed);
  bullet().damage = GetParam().damage;
  Soldier soldier = MakeSoldier(10);
  Build();
  Shoot();
  // Comparing the whole vector checks the number of messages as well as the amount: a second
  // delivery would make it {100, 100} and fail.
  EXPECT_EQ(soldier.headLedger->received, std::vector<float>{100});
  EXPECT_TRUE(soldier.bodyLedger->received.empty());
  EXPECT_FLOAT_EQ(soldier.root->GetComponent<sl::DamageHandler>()->health, 1000)
      << "the message, not the handler";
  // The head's collider is switched off by the hit, which lets a later round pass through to the
  // body.
  EXPECT_FALSE(soldier.head->GetComponent<sl::Collider>()->enabled());
  EXPECT_TRUE(headshotLogo->activeSelf());
  EXPECT_EQ(audio().Count(sl::AudioCall::kOneShot, "headshot"), 1u);
  const std::vector<int> numbers = PopupNumbers();
  ASSERT_EQ(numbers.size(), 1u);
  // Headshots show 500 to 999 and body hits 30 to 249. The ranges do not overlap, so a number
  // tells which rule made it.
  EXPECT_GE(numbers[0], 500);
  EXPECT_LE(numbers[0], 999);
  EXPECT_EQ(LogCount("TAG : Head"), 1u);
  EXPECT_EQ(LogCount("BloodEffect"), 0u);
  EXPECT_TRUE(Blood().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, HeadshotTest, ::testing::ValuesIn(kHitCases));

class HitBoxTest : public ShootingLevel, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitBoxTest, DealsTheBulletsDamageShowsASmallNumberAndBleedsAtTheHitPoint) {
  engine.random().Seed(GetParam().seed);
  bullet().damage = GetParam().damage;
  Soldier soldier = MakeSoldier(10, false);
  Build();
  Shoot();
  // The ledger holds the bullet's damage unchanged, for example {0.5} for the case with seed 44.
  EXPECT_EQ(soldier.bodyLedger->received, std::vector<float>{GetParam().damage});
  const std::vector<int> numbers = PopupNumbers();
  ASSERT_EQ(numbers.size(), 1u);
  EXPECT_GE(numbers[0], 30);
  EXPECT_LE(numbers[0], 249);
  const std::vector<sl::Entity*> blood = Blood();
  ASSERT_EQ(blood.size(), 1u);
  // The distance given to MakeSoldier is where the bullet strikes: a soldier at 10 bleeds at (0,
  // 1.5, 10).
  EXPECT_NEAR(glm::distance(blood[0]->transform().position(), glm::vec3(0, 1.5f, 10)), 0, 1e-3f);
  // A quaternion and its negative are the same rotation, so the absolute value of the dot product
  // is compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(blood[0]->transform().rotation(), glm::quat(1, 0, 0, 0))), 1, 1e-6f)
      << "with no rotation";
  EXPECT_EQ(LogCount("TAG : HitBox"), 1u);
  EXPECT_EQ(LogCount("BloodEffect"), 1u);
  EXPECT_FALSE(headshotLogo->activeSelf());
  EXPECT_TRUE(soldier.body->GetComponent<sl::Collider>()->enabled());
  RunFor(0.55);
  EXPECT_TRUE(Blood().empty()) << "the blood effect removes itself after 0.5 s";
}

INSTANTIATE_TEST_SUITE_P(Cases, HitBoxTest, ::testing::ValuesIn(kHitCases));

// At 0.1 s between rounds and 60 frames a second, round one falls in frame 1 and round two in
// frame 7. The stop comes before a third is due in frame 13, which leaves 98 of 100 rounds.
TEST_F(ShootingLevel, TheSecondRoundOfABurstPassesTheSwitchedOffHeadAndHitsTheBody) {
  Soldier soldier = MakeSoldier(10);
  Build();
  input->ISFireStart();
  Frames(7);  // the first round in the first frame, the second 0.1 s later
  input->ISFireStop();
  Frames(1);
  EXPECT_EQ(rifle->ammo, 98);
  EXPECT_EQ(soldier.headLedger->received, std::vector<float>{100});
  EXPECT_EQ(soldier.bodyLedger->received, std::vector<float>{7})
      << "the bullet's own damage: the headshot changed only the first round's";
  EXPECT_EQ(LogCount("TAG : Head"), 1u);
  EXPECT_EQ(LogCount("TAG : HitBox"), 1u);
  const std::vector<int> numbers = PopupNumbers();
  ASSERT_EQ(numbers.size(), 2u);
  // The headshot's number is expected first. One bound for each is enough, since nothing from 250
  // to 499 belongs to either rule.
  EXPECT_GE(numbers[0], 500);
  EXPECT_LE(numbers[1], 249);
  EXPECT_EQ(Blood().size(), 1u);
}

// The logo stays up for 0.8 s from the first headshot. The second comes at about 0.5 s, so it must
// neither play the sound again nor extend the time: a restarted timer would keep the logo up until
// about 1.3 s.
TEST_F(ShootingLevel, ASecondHeadshotWhileTheLogoIsUpStillDeals100) {
  Soldier first = MakeSoldier(10);
  Build();
  Shoot();
  // The first soldier is taken out of the line of fire so that the next round reaches the one
  // standing behind, at 12.
  first.root->SetActive(false);
  Soldier second = MakeSoldier(12);
  RunFor(0.5);
  Shoot();
  EXPECT_EQ(second.headLedger->received, std::vector<float>{100});
  EXPECT_EQ(audio().Count(sl::AudioCall::kOneShot, "headshot"), 1u) << "the logo was up";
  RunFor(0.35);
  EXPECT_FALSE(headshotLogo->activeSelf()) << "0.8 s after the first";
}

// With the handler alone in charge, 1000 health less the bullet's 7 leaves 993. The head's
// collider stays on, because switching it off belongs to the headshot rule.
TEST_F(ShootingLevel, ABulletOfDamageModeOneAppliesNoGameRule) {
  bullet().damageMode = sl::DamageMode::kDamageHandler;
  Soldier soldier = MakeSoldier(10);
  Build();
  Shoot();
  EXPECT_FLOAT_EQ(soldier.root->GetComponent<sl::DamageHandler>()->health, 993)
      << "the bullet's own damage, through the handler";
  EXPECT_TRUE(soldier.headLedger->received.empty());
  EXPECT_TRUE(soldier.head->GetComponent<sl::Collider>()->enabled());
  EXPECT_FALSE(headshotLogo->activeSelf());
  EXPECT_TRUE(PopupNumbers().empty());
  EXPECT_TRUE(Blood().empty());
  EXPECT_EQ(LogCount("TAG : Head"), 0u);
}

// The order shows in the health: the headshot rule raises the bullet's damage to 100 before the
// handler reads it, leaving 900. The other way round it would be 993.
TEST_F(ShootingLevel, ModeThreeAppliesTheRulesThenTheHandlerTakesTheHeadshotsDamage) {
  bullet().damageMode = sl::DamageMode::kBoth;
  Soldier soldier = MakeSoldier(10);
  Build();
  Shoot();
  EXPECT_EQ(soldier.headLedger->received, std::vector<float>{100});
  EXPECT_FLOAT_EQ(soldier.root->GetComponent<sl::DamageHandler>()->health, 900);
  EXPECT_EQ(PopupNumbers().size(), 1u);
}

// The wall has no ledger to receive the damage message and no tag that a rule applies to, so the
// logged tag is the one trace of the hit.
TEST_F(ShootingLevel, AnUntaggedWallIsLoggedAndIgnoresTheMessage) {
  sl::Entity& wall = engine.CreateEntity("Wall");
  wall.transform().SetPosition({0, 1.5f, 10});
  wall.AddComponent<sl::BoxCollider>()->SetSize({10, 10, 0.2f});
  Build();
  Shoot();
  EXPECT_EQ(LogCount("TAG : Untagged"), 1u);
  EXPECT_TRUE(PopupNumbers().empty());
  EXPECT_TRUE(Blood().empty());
  EXPECT_FALSE(headshotLogo->activeSelf());
  EXPECT_TRUE(wall.GetComponent<sl::Collider>()->enabled());
}

}  // namespace
}  // namespace game
