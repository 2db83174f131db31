// The crosshair's answers to the player's shooting: the hit marker on a round
// that strikes something with health (the headshot's own marker on a
// headshot), nothing on a miss or a wall; the kill mark when a counted enemy
// falls to the player's round or to the blast of a grenade it threw, and not
// to anyone else's blow; and the flinch of a struck body that lives on.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "combat/hit_feedback.h"
#include "enemies/enemy_ai.h"
#include "enemies/enemy_health.h"
#include "platform/fps/explosion.h"
#include "platform/fps/grenade.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "shooting_level.h"

namespace game {
namespace {

using testing::ShootingLevel;

class HitFeedbackLevel : public ShootingLevel {
 protected:
  HitFeedbackLevel() {
    sl::Entity& hud = engine.CreateEntity("HUD", canvas);
    hud.SetActive(false);
    hitMarker = &engine.CreateEntity("HitMarker", &hud);
    headshotMarker = &engine.CreateEntity("HeadshotMarker", &hud);
    killMark = &engine.CreateEntity("KillMark", &hud);
    for (sl::Entity* mark : {hitMarker, headshotMarker, killMark}) mark->SetActive(false);
    feedback = hud.AddComponent<HitFeedback>();
    feedback->hitMarker = hitMarker;
    feedback->headshotMarker = headshotMarker;
    feedback->killMark = killMark;
    hud.SetActive(true);
  }

  // What shows by the crosshair: "hit", "headshot", "kill", joined by "+"; "" for nothing.
  std::string Showing() const {
    std::string out;
    const auto add = [&out](const sl::Entity* mark, const char* name) {
      if (!mark->activeSelf()) return;
      if (!out.empty()) out += "+";
      out += name;
    };
    add(hitMarker, "hit");
    add(headshotMarker, "headshot");
    add(killMark, "kill");
    return out;
  }

  // One of the level's counted enemies: a tactical agent whose AI base is
  // the game's, a box on the aim with its front at z = `z`.
  sl::Entity& MakeAgent(float z, float health) {
    sl::Entity& agent = engine.CreateEntity("Agent");
    agent.SetActive(false);
    agent.SetLayer(testing::kEnemyLayer);
    agent.transform().SetPosition({0, testing::kEye.y, z + 0.25f});
    agent.AddComponent<sl::BoxCollider>()->SetSize({0.6f, 1, 0.5f});
    agent.AddComponent<EnemyAI>()->SetEnabled(false);  // it stands still
    agent.AddComponent<EnemyHealth>()->maxHealth = health;
    agent.SetActive(true);
    return agent;
  }

  sl::Entity* hitMarker = nullptr;
  sl::Entity* headshotMarker = nullptr;
  sl::Entity* killMark = nullptr;
  HitFeedback* feedback = nullptr;
};

struct Target {
  const char* name;
  const char* ahead;  // "soldier" (head first), "body" (no head), "wall", "nothing"
  const char* shows;
};

std::ostream& operator<<(std::ostream& out, const Target& t) {
  return out << t.name;
}

const Target kTargets[] = {
    {"Headshot", "soldier", "headshot"},
    {"BodyHit", "body", "hit"},
    {"Wall", "wall", ""},  // a round that strikes nothing with health
    {"Miss", "nothing", ""},
};

class MarkerOnARound : public HitFeedbackLevel, public ::testing::WithParamInterface<Target> {};

TEST_P(MarkerOnARound, ShowsForAFifthOfASecondAsTheRoundStruck) {
  const std::string ahead = GetParam().ahead;
  if (ahead == "soldier") MakeSoldier(10);
  if (ahead == "body") MakeSoldier(10, false);
  if (ahead == "wall") {
    sl::Entity& wall = engine.CreateEntity("Wall");
    wall.transform().SetPosition({0, testing::kEye.y, 10});
    wall.AddComponent<sl::BoxCollider>()->SetSize({4, 4, 0.5f});
  }
  Build();
  Shoot();
  EXPECT_EQ(Showing(), GetParam().shows) << "as the round struck";
  Frames(11);  // 0.18 s
  EXPECT_EQ(Showing(), GetParam().shows);
  Frames(2);  // 0.22 s
  EXPECT_EQ(Showing(), "");
}

INSTANTIATE_TEST_SUITE_P(Targets, MarkerOnARound, ::testing::ValuesIn(kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HitFeedbackLevel, EachHitStartsTheMarkersTimeAgainAndAHeadshotReplacesTheBodysMarker) {
  Soldier soldier = MakeSoldier(10);
  Build();
  Shoot();  // the head
  EXPECT_EQ(Showing(), "headshot");
  Frames(9);
  Shoot();  // the head's collider is off: the body behind it
  EXPECT_EQ(Showing(), "hit");
  Frames(9);  // 0.3 s after the first, 0.15 after the second
  EXPECT_EQ(Showing(), "hit");
  EXPECT_EQ(soldier.bodyLedger->received.size(), 1u);
}

TEST_F(HitFeedbackLevel, AKillMarkWhenTheRoundsEndACountedEnemy) {
  bullet().damage = 6;
  sl::Entity& agent = MakeAgent(10, 10);
  Build();
  Shoot();
  EXPECT_EQ(Showing(), "hit") << "4 health left";
  Frames(13);
  Shoot();
  ASSERT_TRUE(agent.GetComponent<EnemyHealth>()->dead());
  EXPECT_EQ(Showing(), "hit+kill") << "the round that ended it struck it alive";
  Frames(13);
  EXPECT_EQ(Showing(), "kill") << "the kill mark stays longer";
  Frames(24);  // 0.62 s
  EXPECT_EQ(Showing(), "");
}

// Ended by another's blow (a message outside any of the player's, as a
// script or a trap sends), or something the level does not count: no kill mark.
TEST_F(HitFeedbackLevel, NoKillMarkForAnothersBlowOrAnUncountedFall) {
  bullet().damage = 20;
  sl::Entity& agent = MakeAgent(10, 10);
  Build();
  agent.SendMessage("Damage", sl::Value(50.0));
  ASSERT_TRUE(agent.GetComponent<EnemyHealth>()->dead());
  EXPECT_EQ(Showing(), "");
  Soldier soldier = MakeSoldier(10, false);  // a plain damage handler, not one of the level's
  auto* handler = soldier.root->GetComponent<sl::DamageHandler>();
  bullet().damageMode = sl::DamageMode::kBoth;
  handler->health = 15;
  Frames(1);
  Shoot();
  ASSERT_TRUE(handler->dead());
  EXPECT_EQ(Showing(), "hit");
}

// The grenade's blast is the player's blow: the weapon that threw it is the
// blast's instigator. A blast nobody threw ends an enemy without a mark.
TEST_F(HitFeedbackLevel, AKillMarkWhenTheBlastOfTheGrenadeThePlayerThrewEndsOne) {
  auto blast = std::make_unique<sl::Entity>("Blast");
  auto* explosion = blast->AddComponent<sl::Explosion>();
  explosion->radius = 3;
  explosion->damage = 100;
  explosion->damageMode = sl::DamageMode::kBoth;
  explosion->cameraStompRadius = 0;
  const sl::Template blastTemplate("Blast", std::move(blast));
  auto thrown = std::make_unique<sl::Entity>("Grenade");
  auto* fuse = thrown->AddComponent<sl::Grenade>();
  fuse->fuseTime = 0;
  fuse->explosion = const_cast<sl::Template*>(&blastTemplate);
  const sl::Template grenadeTemplate("Grenade", std::move(thrown));
  auto* throwing = player->FindChild("5GrenadeThrow")->GetComponent<sl::Weapon>();
  throwing->projectile = const_cast<sl::Template*>(&grenadeTemplate);
  throwing->throwSpeed = 0;  // it falls where it leaves the hand, nothing under it

  sl::Entity& far = MakeAgent(0.6f, 10);  // just ahead of the eye, within the blast
  Build("5GrenadeThrow");
  Shoot();
  Frames(3);
  ASSERT_TRUE(far.GetComponent<EnemyHealth>()->dead());
  EXPECT_EQ(Showing(), "kill");

  Frames(40);
  EXPECT_EQ(Showing(), "");
  sl::Entity& other = MakeAgent(0.6f, 10);
  Frames(1);
  engine.Instantiate(blastTemplate.root(), glm::vec3(0, testing::kEye.y, 1), glm::quat(1, 0, 0, 0));
  Frames(2);
  ASSERT_TRUE(other.GetComponent<EnemyHealth>()->dead());
  EXPECT_EQ(Showing(), "") << "nobody threw that one";
}

// A struck body that lives on flinches: its animator's "Hit" trigger is set;
// the round that ends it sets none, and the damage is the round's either way.
TEST_F(HitFeedbackLevel, AStruckBodyThatLivesOnFlinches) {
  const auto controller = sl::AnimatorController::FromJson("Body", nlohmann::json::parse(R"({
    "parameters": [{"name": "Hit", "type": "trigger"}],
    "states": [{"name": "Idle", "clip": "idle", "length": 1}]})"));
  bullet().damage = 6;
  bullet().damageMode = sl::DamageMode::kBoth;
  sl::Entity& agent = MakeAgent(10, 10);
  sl::Entity& body = engine.CreateEntity("Body", &agent);
  auto* animator = body.AddComponent<sl::Animator>();
  animator->controller = controller.get();
  agent.GetComponent<EnemyHealth>()->body = &body;
  Build();
  Shoot();
  EXPECT_FLOAT_EQ(agent.GetComponent<EnemyHealth>()->health, 4) << "the round's own damage";
  EXPECT_TRUE(animator->GetBool("Hit"));
  animator->ResetTrigger("Hit");
  Shoot();
  EXPECT_TRUE(agent.GetComponent<EnemyHealth>()->dead());
  EXPECT_FALSE(animator->GetBool("Hit")) << "a fallen body does not flinch";
}

TEST_F(HitFeedbackLevel, ABodyWithoutTheTriggerTakesTheHitAsBefore) {
  const auto controller = sl::AnimatorController::FromJson("Plain", nlohmann::json::parse(R"({
    "states": [{"name": "Idle", "clip": "idle", "length": 1}]})"));
  Soldier soldier = MakeSoldier(10, false);
  auto* animator = soldier.root->AddComponent<sl::Animator>();
  animator->controller = controller.get();
  Build();
  EXPECT_FALSE(GameBullet::Flinch(*soldier.root->GetComponent<sl::DamageHandler>()));
  Shoot();
  EXPECT_EQ(soldier.bodyLedger->received, std::vector<float>{7});
}

}  // namespace
}  // namespace game
