// Weapons that send bullets: fire rate and automatic fire, spread, range, the
// steps of a hit in their order, the damage modes, surfaces and the pool.

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/fps/object_pool.h"
#include "platform/fps/surface_type.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigid_body.h"
#include "shooting_range.h"

namespace sl::range_test {
namespace {

using BulletTest = ShootingRange;

// A wall that counts the rounds reaching it through its damage handler.
DamageHandler& CountingWall(ShootingRange& range) {
  // The wall is inactive while the handler is added, so maxHealth is in place before the handler
  // starts. Health then begins at 1000, and with a round taking 1 the loss is the number of hits.
  Entity& wall = range.Wall("Wall", 10);
  wall.SetActive(false);
  wall.AddComponent<DamageHandler>()->maxHealth = 1000;
  wall.SetActive(true);
  return *wall.GetComponent<DamageHandler>();
}

TEST_F(BulletTest, AnAutomaticWeaponFiresAtItsRateWhileTheAttackLasts) {
  DamageHandler& wall = CountingWall(*this);
  Build();
  ASSERT_TRUE(events->attack.TryStart());
  EXPECT_EQ(wall.health, 999) << "the first round leaves with the start";
  // The 60 frames add 10 rounds to the one fired at the start, which makes 11.
  Frames(60);  // one second: a round every 6 frames at 10 a second
  EXPECT_EQ(wall.health, 1000 - 11);
  EXPECT_EQ(rifle->ammo, 100 - 11);
  events->attack.TryStop();
  Frames(30);
  EXPECT_EQ(wall.health, 1000 - 11) << "nothing after the attack ends";
}

TEST_F(BulletTest, ASemiAutomaticWeaponFiresOncePerAttackAndNotFasterThanItsRate) {
  DamageHandler& wall = CountingWall(*this);
  rifle->automatic = false;
  // Ammunition and bullets are counted apart: the one shot takes 3 from the 100 rounds, yet the
  // wall loses 1 health.
  rifle->ammoPerShot = 3;  // a burst's worth of rounds for one bullet
  Build();
  ASSERT_TRUE(events->attack.TryStart());
  Frames(60);
  EXPECT_EQ(wall.health, 999);
  EXPECT_EQ(rifle->ammo, 97);
  events->attack.TryStop();
  ASSERT_TRUE(events->attack.TryStart());  // a second tap within the fire interval
  EXPECT_EQ(wall.health, 998) << "a whole second has passed";
  events->attack.TryStop();
  // Starting the attack succeeds even though no round leaves. No frame has run since the last
  // shot, so the fire interval still holds the weapon back.
  ASSERT_TRUE(events->attack.TryStart());
  EXPECT_EQ(wall.health, 998) << "too soon after the last shot";
}

TEST_F(BulletTest, ABulletHitsOnlyWithinTheWeaponsRange) {
  Wall("Wall", 10);
  rifle->range = 9.5f;
  Build();
  rifle->TryShoot(engine.time().time);
  EXPECT_TRUE(Impacts().empty());
  rifle->range = 10.5f;
  // No frames run between the two shots, so the time passed in is moved on a second to get past
  // the fire interval.
  rifle->TryShoot(engine.time().time + 1);
  ASSERT_EQ(Impacts().size(), 1u);
  EXPECT_NEAR(glm::distance(Impacts()[0]->transform().position(), glm::vec3(0, 1.5f, 10)), 0,
              1e-3f);
}

// Where each of 40 pellets of one shot lands on a wall 10 m off.
std::vector<glm::vec3> PelletPoints(std::uint64_t seed, float spread) {
  // Each call builds its own range, so nothing drawn in an earlier call can shift the pattern. The
  // seed is set before the shot draws from it, and the points are copied out because the range
  // ends with the call.
  Range range;
  range.engine.random().Seed(seed);
  range.Wall("Wall", 10);
  range.rifle->spread = spread;
  range.rifle->bulletsPerShot = 40;
  range.Build();
  range.rifle->TryShoot(range.engine.time().time);
  std::vector<glm::vec3> points;
  for (Entity* e : range.Impacts()) points.push_back(e->transform().position());
  return points;
}

TEST(BulletSpreadTest, PelletsLandWithinTheConeAndFollowTheSeed) {
  const float spread = 5;
  const std::vector<glm::vec3> a = PelletPoints(7, spread);
  ASSERT_EQ(a.size(), 40u);
  // At 10 m a cone of 5 degrees has a radius of 10 * tan(5°), about 0.875 m; the extra millimetre
  // absorbs rounding. The spread is thus the angle from the axis to the edge, not the full
  // opening.
  const float limit = 10 * std::tan(glm::radians(spread)) + 1e-3f;
  float widest = 0;
  for (const glm::vec3& p : a) {
    const float off = glm::distance(p, glm::vec3(0, 1.5f, 10));
    EXPECT_LE(off, limit);
    widest = std::max(widest, off);
  }
  EXPECT_GT(widest, limit / 2) << "the pellets fill the cone";
  // Compared exactly, without a tolerance: the same seed must repeat the same arithmetic to the
  // last bit.
  EXPECT_EQ(PelletPoints(7, spread), a) << "the same seed, the same pattern";
  EXPECT_NE(PelletPoints(8, spread), a);
  for (const glm::vec3& p : PelletPoints(7, 0))
    EXPECT_NEAR(glm::distance(p, glm::vec3(0, 1.5f, 10)), 0, 1e-3f);
}

TEST_F(BulletTest, TheShootersOwnBodyAndTriggersDoNotStopABullet) {
  // The eye stands inside the player's capsule; a trigger zone lies on the way.
  auto* body = player->AddComponent<CapsuleCollider>();
  // The capsule spans heights 0 to 2, around the eye at 1.5.
  body->SetCenter({0, 1, 0});
  body->SetHeight(2);
  Wall("Zone", 4).GetComponent<BoxCollider>()->SetTrigger(true);
  Wall("Wall", 10);
  Build();
  rifle->TryShoot(engine.time().time);
  ASSERT_EQ(Impacts().size(), 1u);
  // A bullet stopped by the body or the zone would leave its mark well short of 10.
  EXPECT_NEAR(Impacts()[0]->transform().position().z, 10, 1e-3f);
}

// A bullet that notes, at its damage step, what the steps before it did.
class WatchingBullet : public Bullet {
  // The notes are static because the round that flies is a copy of the template, which the test
  // holds no pointer to and which is gone a frame later.
  SL_COMPONENT(WatchingBullet, Bullet)
  static inline std::vector<std::string> notes;
  float changeDamageTo = 0;  // 0 leaves the damage as it is

 protected:
  // Runs after the effect, the sound and the push but before either delivery of damage, so the
  // health noted here is still untouched. A target without a rigid body notes "no" for the push,
  // and one without a handler notes -1. Writing `damage` here changes what this round delivers and
  // leaves the template alone.
  void BeforeDamageMessage(const RaycastHit& hit) override {
    const Engine& engine = Engine::Get();
    notes.push_back("impacts " + std::to_string(engine.FindObjectsOfType<ImpactMark>().size()));
    notes.push_back("sounds " +
                    std::to_string(AudioSystem::Current().recording()->Count(AudioCall::kOneShot)));
    notes.push_back(std::string("pushed ") +
                    (hit.rigidBody && glm::length(hit.rigidBody->velocity()) > 0 ? "yes" : "no"));
    notes.push_back(std::string("flying ") + (entity().activeInHierarchy() ? "yes" : "no"));
    const DamageHandler* handler = DamageHandlerOf(hit.entity());
    notes.push_back("health " + std::to_string(static_cast<int>(handler ? handler->health : -1)));
    if (changeDamageTo > 0) damage = changeDamageTo;
  }
};
// Copies of the template take registered fields only.
SL_DEFINE_COMPONENT(WatchingBullet, Bullet) {
  // Without this line the flying copy would keep 0, and the test that raises the damage to 50
  // would see 5.
  b.Field("changeDamageTo", &WatchingBullet::changeDamageTo);
}

class BulletStepsTest : public BulletTest {
 protected:
  // A loose crate of 2 kg, hurt through its handler and its journal.
  void SetUp() override {
    // Static notes outlast a test, so they are emptied before the next one fires.
    WatchingBullet::notes.clear();
    watching = &UseBulletClass<WatchingBullet>();
    watching->impactForce = 4;
    // Both deliveries are on and leave separate traces: the handler loses health, and the journal
    // records the amount sent to "Hurt".
    watching->damageMode = DamageMode::kBoth;
    watching->damageMethodName = "Hurt";
    watching->damage = 5;
    Entity& crate = engine.CreateEntity("Crate");
    crate.SetActive(false);
    crate.transform().SetPosition({0, kEye.y, 10.5f});
    crate.AddComponent<BoxCollider>();
    auto* b = crate.AddComponent<RigidBody>();
    b->SetMass(2);
    // Gravity would pull the crate out of the line of fire once frames run.
    b->SetUseGravity(false);
    body = b;
    handler = crate.AddComponent<DamageHandler>();
    journal = crate.AddComponent<HitJournal>();
    crate.SetActive(true);
  }

  WatchingBullet* watching = nullptr;
  RigidBody* body = nullptr;
  DamageHandler* handler = nullptr;
  HitJournal* journal = nullptr;
};

TEST_F(BulletStepsTest, EffectSoundPushThenDamageThenTheBulletIsRemoved) {
  Build();
  rifle->TryShoot(engine.time().time);
  // The order of the steps shows in the values: one mark, one sound and a moving crate, while the
  // bullet is still active and the handler has its full 100.
  EXPECT_EQ(WatchingBullet::notes, (std::vector<std::string>{"impacts 1", "sounds 1", "pushed yes",
                                                             "flying yes", "health 100"}));
  EXPECT_EQ(journal->hurt, std::vector<float>{5});
  EXPECT_FLOAT_EQ(handler->health, 95);
  // 4 N s on 2 kg, along the flight.
  EXPECT_NEAR(body->velocity().z, 2, 1e-3f);
  // The bullet's removal is looked for after a frame, not straight after the shot.
  Frames(1);
  EXPECT_TRUE(engine.FindObjectsOfType<Bullet>().empty());
  EXPECT_EQ(Impacts().size(), 1u) << "the effect outlives its bullet";
}

TEST_F(BulletStepsTest, TheGameHookMayChangeTheDamageOfBothDeliveries) {
  watching->changeDamageTo = 50;
  Build();
  rifle->TryShoot(engine.time().time);
  // The hook comes before both deliveries, so the journal gets 50 and the handler drops from 100
  // to 50, not to 95.
  EXPECT_EQ(journal->hurt, std::vector<float>{50});
  EXPECT_FLOAT_EQ(handler->health, 50);
}

TEST_F(BulletStepsTest, ModeOneNeverCallsTheMessageHook) {
  watching->damageMode = DamageMode::kDamageHandler;
  Build();
  rifle->TryShoot(engine.time().time);
  EXPECT_TRUE(WatchingBullet::notes.empty());
  EXPECT_TRUE(journal->hurt.empty());
  EXPECT_FLOAT_EQ(handler->health, 95);
}

// --- damage modes ---

struct ModeCase {
  const char* name;
  DamageMode mode;
  const char* method;
  float health;  // the handler's, after one hit of 7 from 100
  std::vector<float> hurt;
};

// GoogleTest finds this by argument lookup and prints the case's name in failures instead of its
// raw bytes.
void PrintTo(const ModeCase& c, std::ostream* os) {
  *os << c.name;
}

// The journal answers "Hurt" and the handler answers "Damage", so the two columns tell which path
// a hit took. In the last case the message alone brings the handler from 100 to 93, and the
// journal stays empty.
const ModeCase kModes[] = {
    {"none", DamageMode::kNone, "Hurt", 100, {}},
    {"handler", DamageMode::kDamageHandler, "Hurt", 93, {}},
    {"message", DamageMode::kMessage, "Hurt", 100, {7}},
    {"both", DamageMode::kBoth, "Hurt", 93, {7}},
    // The handler answers a message of its own operation's name.
    {"message named Damage", DamageMode::kMessage, "Damage", 93, {}},
};

class DamageModeTest : public ShootingRange, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(DamageModeTest, DeliversByHandlerByMessageOrBoth) {
  const ModeCase& c = GetParam();
  bulletSettings().damage = 7;
  bulletSettings().damageMode = c.mode;
  bulletSettings().damageMethodName = c.method;
  Entity& dummy = Dummy("Dummy", 0, 10);
  auto* journal = dummy.AddComponent<HitJournal>();
  Build();
  rifle->TryShoot(engine.time().time);
  EXPECT_FLOAT_EQ(dummy.GetComponent<DamageHandler>()->health, c.health);
  EXPECT_EQ(journal->hurt, c.hurt);
  EXPECT_EQ(Impacts().size(), 1u) << "every mode makes its impact";
}

// Test names may hold only letters, digits and underscores, so "message named Damage" becomes
// "message_named_Damage". Case names must remain distinct after this change.
INSTANTIATE_TEST_SUITE_P(Modes, DamageModeTest, ::testing::ValuesIn(kModes), [](const auto& info) {
  std::string name = info.param.name;
  for (char& ch : name)
    if (ch == ' ') ch = '_';
  return name;
});

TEST_F(BulletTest, TheHandlerIsFoundOnAParentAndTheMessageGoesToTheHitObject) {
  Entity& soldier = engine.CreateEntity("Soldier");
  soldier.SetActive(false);
  auto* handler = soldier.AddComponent<DamageHandler>();
  auto* soldierJournal = soldier.AddComponent<HitJournal>();
  Entity& chest = engine.CreateEntity("Chest", &soldier);
  // The soldier stands at the origin, so this local position is also the chest's place in the
  // world.
  chest.transform().SetPosition({0, kEye.y, 10});
  chest.AddComponent<SphereCollider>();
  auto* chestJournal = chest.AddComponent<HitJournal>();
  soldier.SetActive(true);
  bulletSettings().damage = 9;
  bulletSettings().damageMode = DamageMode::kBoth;
  bulletSettings().damageMethodName = "Hurt";
  Build();
  rifle->TryShoot(engine.time().time);
  // The search for a handler climbs from the chest to the soldier, 100 - 9 = 91. The message does
  // not climb: the soldier's journal would have answered it, yet stays empty.
  EXPECT_FLOAT_EQ(handler->health, 91);
  EXPECT_EQ(chestJournal->hurt, std::vector<float>{9});
  EXPECT_TRUE(soldierJournal->hurt.empty());
}

// What the player hears of its shots: one `shot` before each shot's rounds
// fly, and a `roundHit` for each round that struck something with health
// left: never a wall, a dead dummy or a round of mode 0.
TEST_F(BulletTest, ThePlayerHearsEachShotThenEachRoundThatStruckSomethingAlive) {
  std::vector<std::string> heard;
  events->shot.Subscribe([&] { heard.push_back("shot"); });
  events->roundHit.Subscribe([&](const RaycastHit& hit) { heard.push_back(hit.entity().name()); });
  // With 15 health and two rounds of 10, the first round leaves 5 and the second finds the dummy
  // still alive.
  Entity& dummy = Dummy("Dummy", 0, 8, 15);
  Wall("Wall", 20);
  bulletSettings().damage = 10;
  rifle->bulletsPerShot = 2;
  Build();
  // Clears the list first, so each check below sees one shot alone. Ten frames outlast the six of
  // the fire interval. A failed ASSERT here leaves only the lambda, and the test goes on.
  auto shoot = [&] {
    heard.clear();
    Frames(10);  // past the fire interval
    ASSERT_TRUE(rifle->TryShoot(engine.time().time));
  };
  shoot();
  EXPECT_EQ(heard, (std::vector<std::string>{"shot", "Dummy", "Dummy"}))
      << "the second round ends it, but it was alive when struck";
  shoot();
  EXPECT_EQ(heard, std::vector<std::string>{"shot"}) << "the dead dummy is gone: the wall is hit";
  dummy.SetActive(true);  // health stays at zero
  shoot();
  EXPECT_EQ(heard, std::vector<std::string>{"shot"}) << "a dead handler takes no hit";

  // Stands at 6, in front of the dummy at 8, so the next rounds meet it first. Its 1000 health
  // outlasts the remaining shots.
  Entity& fresh = Dummy("Fresh", 0, 6, 1000);
  bulletSettings().damageMode = DamageMode::kNone;
  shoot();
  EXPECT_EQ(heard, std::vector<std::string>{"shot"})
      << "a round that delivers nothing hits nothing";
  bulletSettings().damageMode = DamageMode::kMessage;  // the handler answers "Damage"
  shoot();
  EXPECT_EQ(heard, (std::vector<std::string>{"shot", "Fresh", "Fresh"}));
  // Two rounds of 10 came by message; the mode 0 shot before them took nothing.
  EXPECT_FLOAT_EQ(fresh.GetComponent<DamageHandler>()->health, 980);

  rifle->bullet = nullptr;
  rifle->projectile = bullet.get();  // a thrown copy: no shot of rounds
  shoot();
  EXPECT_TRUE(heard.empty());
}

// A round's damage step is one blow: a handler reached by the message alone,
// which carries a bare amount, learns the round's point, flight and shooter
// all the same; and the game's after-damage hook comes once the damage is in,
// in every mode.
class NotedHandler : public DamageHandler {
  SL_COMPONENT(NotedHandler, DamageHandler)
  std::vector<DamageInfo> hits;

 protected:
  // Keeps a copy of the facts, since the test reads them after the shot is over.
  void OnDamaged(const DamageInfo& info) override { hits.push_back(info); }
};
SL_DEFINE_COMPONENT(NotedHandler, DamageHandler) {}

class AfterwardsBullet : public Bullet {
  SL_COMPONENT(AfterwardsBullet, Bullet)
  static inline std::vector<float> healthAfter;

 protected:
  // The health read here already has this round's damage taken off. A target without a handler is
  // noted as -1.
  void AfterDamageStep(const RaycastHit& hit) override {
    const DamageHandler* handler = DamageHandlerOf(hit.entity());
    healthAfter.push_back(handler ? handler->health : -1);
  }
};
SL_DEFINE_COMPONENT(AfterwardsBullet, Bullet) {}

TEST_F(BulletTest, TheDamageStepIsOneBlowWithTheRoundsFactsAndTheHookFollowsIt) {
  AfterwardsBullet::healthAfter.clear();
  AfterwardsBullet& settings = UseBulletClass<AfterwardsBullet>();
  settings.damage = 10;
  Entity& target = engine.CreateEntity("Target");
  target.SetActive(false);
  target.transform().SetPosition({0, kEye.y, 8});
  target.AddComponent<SphereCollider>()->SetRadius(0.5f);
  auto* noted = target.AddComponent<NotedHandler>();
  target.SetActive(true);
  Build();
  // One target takes all three shots, so its health runs on: 90 after the message, 80 after the
  // handler, and still 80 after the mode that delivers nothing.
  for (DamageMode mode : {DamageMode::kMessage, DamageMode::kDamageHandler, DamageMode::kNone}) {
    noted->hits.clear();
    settings.damageMode = mode;
    Frames(10);
    ASSERT_TRUE(rifle->TryShoot(engine.time().time));
    if (mode == DamageMode::kNone) {
      EXPECT_TRUE(noted->hits.empty());
      continue;
    }
    ASSERT_EQ(noted->hits.size(), 1u) << static_cast<int>(mode);
    const DamageInfo& hit = noted->hits[0];
    EXPECT_FLOAT_EQ(hit.amount, 10);
    // The sphere's centre is at 8 and its radius 0.5, so the flight meets it at 7.5.
    EXPECT_NEAR(hit.point.z, 7.5f, 1e-3f) << "the sphere's front";
    EXPECT_NEAR(hit.direction.z, 1, 1e-4f);
    EXPECT_EQ(hit.source, &rifle->entity());
    EXPECT_EQ(hit.instigator, &rifle->entity());
  }
  EXPECT_EQ(AfterwardsBullet::healthAfter, (std::vector<float>{90, 80, 80}))
      << "after the damage, whatever the mode";
  // The blow is current only while a damage step runs; one left behind would lend its facts to
  // later, unrelated damage.
  EXPECT_EQ(DamageBlow::Current(), nullptr);
}

TEST_F(BulletTest, AMessageNobodyAnswersIsDropped) {
  Wall("Wall", 10);
  bulletSettings().damageMode = DamageMode::kMessage;
  Build();
  rifle->TryShoot(engine.time().time);
  // The wall has neither handler nor journal. The unanswered message must not keep the round from
  // making its mark.
  EXPECT_EQ(Impacts().size(), 1u);
}

// --- impact effects and sounds ---

struct SurfaceCase {
  const char* name;
  const char* surface;  // null: the wall has no SurfaceType
  bool metalEffect;
  const char* sound;
};

void PrintTo(const SurfaceCase& c, std::ostream* os) {
  *os << c.name;
}

// "Glass" is not among the listed names, so it falls back to the default effect and sound just as
// an unmarked wall does. "Concrete" is listed second, but there is only one sound, so it gets its
// own effect with the default sound.
const SurfaceCase kSurfaces[] = {
    {"metal", "Metal", true, "clang"},
    {"unmarked", nullptr, false, "thud"},
    {"unlisted", "Glass", false, "thud"},
    {"listed without its own sound", "Concrete", true, "thud"},
};

class SurfaceTest : public ShootingRange, public ::testing::WithParamInterface<SurfaceCase> {
 protected:
  // The bullet settings take plain pointers to these, so the fixture owns them and keeps them
  // alive through the shot.
  std::unique_ptr<AudioClip> clang = std::make_unique<AudioClip>("clang", 0.3);
  std::unique_ptr<Template> metalSpark;
};

TEST_P(SurfaceTest, TheSurfacePicksTheEffectAndTheSound) {
  const SurfaceCase& c = GetParam();
  auto root = std::make_unique<Entity>("MetalSpark");
  root->AddComponent<ImpactMark>();
  root->AddComponent<AudioSource>()->playOnAwake = false;
  metalSpark = std::make_unique<Template>("MetalSpark", std::move(root));
  // The three lists go by position: a name's index picks its effect and its sound. The sound list
  // is shorter on purpose, which leaves index 1 without an entry.
  bulletSettings().surfaceNames = {"Metal", "Concrete"};
  bulletSettings().surfaceEffects = {metalSpark.get(), metalSpark.get()};
  bulletSettings().surfaceSounds = {clang.get()};
  Entity& wall = Wall("Wall", 10);
  if (c.surface) wall.AddComponent<SurfaceType>()->surface = c.surface;
  Build();
  rifle->TryShoot(engine.time().time);
  ASSERT_EQ(Impacts().size(), 1u);
  Entity& effect = *Impacts()[0];
  EXPECT_EQ(effect.name(), c.metalEffect ? "MetalSpark" : "Spark");
  const auto shots = audio().Calls(AudioCall::kOneShot);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].clipName, c.sound);
  EXPECT_EQ(shots[0].sourcePath, effect.Path()) << "the sound plays where the effect is";
}

INSTANTIATE_TEST_SUITE_P(Surfaces, SurfaceTest, ::testing::ValuesIn(kSurfaces),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (ch == ' ') ch = '_';
                           return name;
                         });

TEST_F(BulletTest, TheEffectFacesOutOfTheSurfaceItHit) {
  Wall("Wall", 10);
  Entity& floor = engine.CreateEntity("Floor");
  floor.AddComponent<BoxCollider>()->SetSize({40, 0.2f, 40});
  // The box is 0.2 thick and centred at -0.1, so its top lies at height 0.
  floor.transform().SetPosition({0, -0.1f, 0});
  Build();
  rifle->TryShoot(engine.time().time);
  // From an eye 1.5 m up, 45 degrees down reaches the floor 1.5 m ahead, well before the wall.
  camera->SetEulerAngles({45, 0});  // down at the floor, 1.5 m ahead
  rifle->TryShoot(engine.time().time + 1);
  // The checks below take the marks in the order of the shots, the wall's first.
  const std::vector<Entity*> hits = Impacts();
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_NEAR(glm::distance(hits[0]->transform().forward(), glm::vec3(0, 0, -1)), 0, 1e-4f);
  EXPECT_NEAR(glm::distance(hits[1]->transform().position(), glm::vec3(0, 0, 1.5f)), 0, 1e-3f);
  EXPECT_NEAR(glm::distance(hits[1]->transform().forward(), glm::vec3(0, 1, 0)), 0, 1e-4f);
}

TEST_F(BulletTest, WithoutAnEffectTheSoundPlaysOnTheShooter) {
  bulletSettings().impactEffect = nullptr;
  // With no effect to carry the sound, the rifle needs a source of its own to play it.
  rifle->entity().AddComponent<AudioSource>()->playOnAwake = false;
  Wall("Wall", 10);
  Build();
  rifle->TryShoot(engine.time().time);
  const auto shots = audio().Calls(AudioCall::kOneShot, "thud");
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].sourcePath, "Player/Rifle");
}

// --- the object pool ---

TEST_F(BulletTest, WithAnActivePoolBulletsAndEffectsComeFromIt) {
  Entity& pooling = engine.CreateEntity("Pool");
  auto* pool = pooling.AddComponent<ObjectPool>();
  Wall("Wall", 10);
  rifle->automatic = false;
  Build();
  for (int shot = 1; shot <= 3; ++shot) {
    // The time moves on by a second for each shot, far beyond the fire interval, though just one
    // frame runs between them.
    ASSERT_TRUE(rifle->TryShoot(engine.time().time + shot));
    // The one copy made went back and is handed out again each time.
    EXPECT_EQ(pool->freeCount(bullet->root()), 1u);
    // Effects differ from bullets: each mark stays out after its shot, so none is free and three
    // shots leave three marks.
    EXPECT_EQ(pool->freeCount(spark->root()), 0u);
    Frames(1);
  }
  EXPECT_EQ(Impacts().size(), 3u);
  for (Entity* e : Impacts()) EXPECT_TRUE(pool->Owns(*e));
}

TEST_F(BulletTest, WithoutAPoolEachBulletIsACopyThatIsDestroyed) {
  Wall("Wall", 10);
  Build();
  rifle->TryShoot(engine.time().time);
  rifle->TryShoot(engine.time().time + 1);
  Frames(1);
  // Both copies are gone after a frame, while the two marks they made remain.
  EXPECT_TRUE(engine.FindObjectsOfType<Bullet>().empty());
  EXPECT_EQ(Impacts().size(), 2u);
}

}  // namespace
}  // namespace sl::range_test
