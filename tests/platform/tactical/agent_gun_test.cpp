// An agent's gun: its rate, its accuracy, instant and flying bullets that hurt
// only the player (through the player's damage handler) and pass through the
// shooter, and the gunshot hook with its sound.

#include <gtest/gtest.h>

#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/tactical/agent_bullet.h"
#include "tactical_test_agents.h"

namespace sl::tactical_test {
namespace {

class CountingGun : public AgentGun {
  SL_COMPONENT(CountingGun, AgentGun)
  int gunshots = 0;

 protected:
  void OnGunshot() override {
    ++gunshots;
    AgentGun::OnGunshot();
  }
};
SL_DEFINE_COMPONENT(CountingGun, AgentGun) {}

class AgentGunTest : public TacticalWorld {
 protected:
  // A gun on its own object 1.4 m up at the origin, its shooter an agent
  // standing there (switched off so that it does not fire by itself).
  CountingGun& Gun() {
    AgentAI& ai = Agent({.at = {0, 0, 0}, .gunClass = &CountingGun::StaticClass()});
    ai.SetEnabled(false);
    Frames(1);
    auto* gun = static_cast<CountingGun*>(ai.gun());
    gun->accuracy = 1;
    return *gun;
  }
  glm::vec3 PlayerChest() const { return player->transform().position() + glm::vec3(0, 1.2f, 0); }
};

TEST_F(AgentGunTest, FiresAtItsRateInGameTime) {
  CountingGun& gun = Gun();
  gun.fireRate = 4;
  int fired = 0;
  for (int i = 0; i < 120; ++i) {  // 2 s
    if (gun.TryFire(PlayerChest())) ++fired;
    engine.Step(kDt);
  }
  EXPECT_EQ(fired, 8);
  EXPECT_EQ(gun.shotsFired(), 8);
  // Paused: at most the shot already due, then nothing.
  engine.time().timeScale = 0;
  gun.TryFire(PlayerChest());
  engine.Step(kDt);
  const int paused = gun.shotsFired();
  EXPECT_LE(paused, 9);
  for (int i = 0; i < 60; ++i) {
    EXPECT_FALSE(gun.TryFire(PlayerChest()));
    engine.Step(kDt);
  }
  EXPECT_EQ(gun.shotsFired(), paused);
  gun.SetEnabled(false);
  engine.time().timeScale = 1;
  Seconds(1);
  EXPECT_FALSE(gun.TryFire(PlayerChest()));
}

TEST_F(AgentGunTest, AnAccurateShotHurtsThePlayerThroughItsDamageHandler) {
  CountingGun& gun = Gun();
  gun.damage = 7;
  ASSERT_TRUE(gun.TryFire(PlayerChest()));
  EXPECT_EQ(player_health->health, 93);
  // A wall in between takes the shot.
  Box("Wall", {0, 1.5f, 5}, {4, 3, 0.5f});
  Seconds(1);
  ASSERT_TRUE(gun.TryFire(PlayerChest()));
  EXPECT_EQ(player_health->health, 93);
}

TEST_F(AgentGunTest, AccuracyDecidesHowManyShotsOfASpreadHit) {
  CountingGun& gun = Gun();
  gun.fireRate = 1000;
  gun.damage = 0.01f;
  gun.maxSpread = 4;
  player->transform().SetPosition({0, 0, 20});
  struct Case {
    float accuracy;
    int min_hits, max_hits;  // of 200
  } cases[] = {{1, 200, 200}, {0.5f, 80, 150}, {0, 15, 75}};
  for (const Case& c : cases) {
    gun.accuracy = c.accuracy;
    player_health->health = 100;
    for (int i = 0; i < 200; ++i) {
      ASSERT_TRUE(gun.TryFire(PlayerChest()));
      engine.Step(kDt);
    }
    const int hits = static_cast<int>((100 - player_health->health) / 0.01f + 0.5f);
    EXPECT_GE(hits, c.min_hits) << c.accuracy;
    EXPECT_LE(hits, c.max_hits) << c.accuracy;
  }
}

TEST_F(AgentGunTest, AFlyingBulletPassesItsShooterAndStopsAtTheFirstThing) {
  auto root = std::make_unique<Entity>("Bullet");
  root->AddComponent<AgentBullet>()->speed = 60;
  Template bullet("Bullet", std::move(root));
  CountingGun& gun = Gun();
  gun.bulletTemplate = &bullet;
  gun.damage = 5;
  gun.muzzle = nullptr;  // from the gun's own object, inside the shooter's capsule
  gun.transform().SetLocalPosition({0, 1.2f, 0});
  ASSERT_TRUE(gun.TryFire(PlayerChest()));
  auto bullets = engine.FindObjectsOfType<AgentBullet>();
  ASSERT_EQ(bullets.size(), 1u);
  Ref<Entity> flying(&bullets[0]->entity());
  EXPECT_EQ(bullets[0]->shooter.get(), gun.entity().parent());
  EXPECT_EQ(player_health->health, 100);  // not there yet: 10 m at 60 m/s
  EXPECT_TRUE(RunUntil(0.5, [&] { return !flying; }));
  EXPECT_EQ(player_health->health, 95);
  // Into a wall: it stops there and hurts nobody.
  Box("Wall", {0, 1.5f, 5}, {4, 3, 0.5f});
  Seconds(1);
  ASSERT_TRUE(gun.TryFire(PlayerChest()));
  flying = &engine.FindObjectsOfType<AgentBullet>().at(0)->entity();
  EXPECT_TRUE(RunUntil(0.5, [&] { return !flying; }));
  EXPECT_EQ(player_health->health, 95);
}

TEST_F(AgentGunTest, ShotsHurtOnlyThePlayer) {
  CountingGun& gun = Gun();
  AgentAI& other = Agent({.at = {0, 0, 5}});
  other.SetEnabled(false);
  Frames(1);
  ASSERT_TRUE(gun.TryFire(other.transform().position() + glm::vec3(0, 1.2f, 0)));
  EXPECT_EQ(HealthOf(other).health, 30);
  EXPECT_EQ(player_health->health, 100);  // the agent in between took the shot
}

TEST_F(AgentGunTest, EachShotPlaysTheFiringStepIsHeardAndEndsInTheGunshotHook) {
  CountingGun& gun = Gun();
  AudioSource& voice = *gun.entity().AddComponent<AudioSource>();
  voice.playOnAwake = false;
  gun.audioSource = &voice;
  Animator& animator = *gun.entity().parent()->child(0)->GetComponent<Animator>();
  ASSERT_TRUE(gun.TryFire(PlayerChest()));
  EXPECT_TRUE(animator.GetBool("Shoot"));
  EXPECT_EQ(gun.gunshots, 0);  // no bullet sound: no hook
  EXPECT_EQ(NoiseBoard::Of(engine).lastSerial(), 1u);
  AudioClip bang("bang", 0.3);
  gun.bulletSound = &bang;
  Seconds(1);
  ASSERT_TRUE(gun.TryFire(PlayerChest()));
  EXPECT_EQ(gun.gunshots, 1);
  EXPECT_EQ(AudioSystem::Of(engine).recording()->Count(AudioCall::kOneShot, "bang"), 1u);
}

}  // namespace

void InstallGunTestClasses(Installer& in) {
  in.Class<CountingGun>();
}

}  // namespace sl::tactical_test
