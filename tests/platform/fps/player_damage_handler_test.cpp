/*
 * Checks how damage to a player turns into health, hurt messages and death, all seen through the
 * player's events component. Damage comes in as a direct call or as a named message, and both
 * lower the same health value. Each test adds the components to an inactive player and activates
 * it once the settings are made. Only the delayed death needs frames to be stepped; the other
 * results are there as soon as the call returns.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/fps/player_damage_handler.h"
#include "platform/fps/weapon_set.h"
#include "support/frames.h"

namespace sl {
namespace {

TEST(PlayerDamageHandlerTest, HealthIsThePlayersValueAndDeathStartsTheDeadActivity) {
  Engine engine;
  Entity& player = engine.CreateEntity("Player");
  player.SetActive(false);
  auto* events = player.AddComponent<PlayerEvents>();
  auto* handler = player.AddComponent<PlayerDamageHandler>();
  handler->maxHealth = 80;
  int deaths = 0;
  events->dead.onStart.Add([&] { ++deaths; });
  player.SetActive(true);

  EXPECT_EQ(handler->events(), events);
  EXPECT_FLOAT_EQ(events->health.Get(), 80);
  player.SendMessage(messages::kDamage.name, Value(30.0));
  EXPECT_FLOAT_EQ(events->health.Get(), 50);
  EXPECT_FALSE(events->dead.active());
  // 50 - 60 leaves -10: health may end below zero, which is why the last check asks for at most 0
  // and not for exactly 0.
  handler->Damage(60);
  EXPECT_TRUE(events->dead.active());
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(player.activeSelf());  // the player is not hidden
  handler->Damage(10);               // already dead
  EXPECT_EQ(deaths, 1);
  EXPECT_LE(events->health.Get(), 0);
}

// Each hit that takes health is told on the player's hurt message, with its
// facts where the hit had them, the last one too; a healing is not.
TEST(PlayerDamageHandlerTest, EachHitIsToldOnTheHurtMessageWithItsFacts) {
  Engine engine;
  Entity& shooter = engine.CreateEntity("Shooter");
  Entity& player = engine.CreateEntity("Player");
  player.SetActive(false);
  auto* events = player.AddComponent<PlayerEvents>();
  auto* handler = player.AddComponent<PlayerDamageHandler>();
  player.SetActive(true);
  std::vector<DamageInfo> heard;
  // Subscribed after activation and before the first hit; the copies kept here let the facts be
  // checked once all hits are done.
  events->hurt.Subscribe([&](const DamageInfo& info) { heard.push_back(info); });
  handler->Damage(DamageInfo{30, {1, 1, 1}, {0, 0, -1}, &shooter, &shooter});
  player.SendMessage(messages::kDamage.name, Value(5.0));  // a bare amount: no facts
  // A negative amount heals, so four calls leave three entries and heard[2] is the hit of 500.
  handler->Damage(-20);
  handler->Damage(DamageInfo{500, {}, {1, 0, 0}, nullptr, nullptr});
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_FLOAT_EQ(heard[0].amount, 30);
  EXPECT_EQ(heard[0].source, &shooter);
  EXPECT_EQ(heard[0].direction, glm::vec3(0, 0, -1));
  EXPECT_FLOAT_EQ(heard[1].amount, 5);
  EXPECT_EQ(heard[1].source, nullptr);
  EXPECT_FLOAT_EQ(heard[2].amount, 500);
  EXPECT_TRUE(events->dead.active());
}

TEST(PlayerDamageHandlerTest, DelayedDeathComesThroughTheNamedOperation) {
  Engine engine;
  Entity& player = engine.CreateEntity("Player");
  player.SetActive(false);
  auto* events = player.AddComponent<PlayerEvents>();
  auto* handler = player.AddComponent<PlayerDamageHandler>();
  // Equal bounds leave one possible delay, 0.5 s, so the frame counts below can be exact.
  handler->minDeathDelay = handler->maxDeathDelay = 0.5f;
  player.SetActive(true);
  handler->Damage(1000);
  // 25 frames are about 0.42 s and 10 more make 0.58 s, one check on each side of the delay.
  sl::test::StepFrames(engine, 25, 1.0 / 60);
  EXPECT_FALSE(events->dead.active());
  sl::test::StepFrames(engine, 10, 1.0 / 60);
  EXPECT_TRUE(events->dead.active());
}

}  // namespace
}  // namespace sl
