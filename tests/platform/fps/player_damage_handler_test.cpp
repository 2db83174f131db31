/*
 * Checks that the damage handler supplies the player's health value and starts the dead activity
 * when health runs out, at once or after a delay. Both tests set the handler up on an inactive
 * entity, so its limits are in place when it starts.
 */
#include <gtest/gtest.h>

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
  // 50 - 60 falls below zero, which starts the dead activity within this call.
  handler->Damage(60);
  EXPECT_TRUE(events->dead.active());
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(player.activeSelf());  // the player is not hidden
  handler->Damage(10);               // already dead
  EXPECT_EQ(deaths, 1);
  EXPECT_LE(events->health.Get(), 0);
}

TEST(PlayerDamageHandlerTest, DelayedDeathComesThroughTheNamedOperation) {
  Engine engine;
  Entity& player = engine.CreateEntity("Player");
  player.SetActive(false);
  auto* events = player.AddComponent<PlayerEvents>();
  auto* handler = player.AddComponent<PlayerDamageHandler>();
  // Equal bounds leave 0.5 s as the only possible delay.
  handler->minDeathDelay = handler->maxDeathDelay = 0.5f;
  player.SetActive(true);
  handler->Damage(1000);
  // 25 frames are about 0.417 s, too early; the ten after them reach about 0.583 s.
  sl::test::StepFrames(engine, 25, 1.0 / 60);
  EXPECT_FALSE(events->dead.active());
  sl::test::StepFrames(engine, 10, 1.0 / 60);
  EXPECT_TRUE(events->dead.active());
}

}  // namespace
}  // namespace sl
