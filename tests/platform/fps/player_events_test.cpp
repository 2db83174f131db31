/*
 * Checks the building blocks of a player's event hub: activities that conditions can veto,
 * attempts offered to handlers in turn, values read through a bound getter, and messages sent to
 * subscribers. Most tests use a block on its own, without an engine. The last one checks which
 * player component counts as the local one as components are created, disabled and destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/fps/player_events.h"

namespace sl {
namespace {

TEST(PlayerActivityTest, ConditionsVetoAndCallbacksSeeTheFlag) {
  PlayerActivity<> a("Crouch");
  bool allow_start = false, allow_stop = false;
  std::vector<std::string> seen;
  a.startConditions.Add([&] { return allow_start; });
  a.stopConditions.Add([&] { return allow_stop; });
  // Both callbacks record the flag as they see it: it is already on when onStart runs and already
  // off when onStop runs.
  a.onStart.Add([&] { seen.push_back(a.active() ? "start:on" : "start:off"); });
  a.onStop.Add([&] { seen.push_back(a.active() ? "stop:on" : "stop:off"); });

  EXPECT_FALSE(a.TryStop());  // not active
  EXPECT_FALSE(a.TryStart());
  EXPECT_FALSE(a.active());
  allow_start = true;
  EXPECT_TRUE(a.TryStart());
  EXPECT_FALSE(a.TryStart());  // already active: no second start
  EXPECT_FALSE(a.TryStop());
  EXPECT_TRUE(a.active());
  allow_stop = true;
  EXPECT_TRUE(a.TryStop());
  EXPECT_EQ(seen, (std::vector<std::string>{"start:on", "stop:off"}));
}

TEST(PlayerActivityTest, ForceStopIgnoresConditionsButRunsCallbacks) {
  PlayerActivity<> a("Reload");
  int stops = 0;
  a.stopConditions.Add([] { return false; });
  a.onStop.Add([&] { ++stops; });
  a.ForceStop();  // not active: nothing
  EXPECT_EQ(stops, 0);
  ASSERT_TRUE(a.TryStart());
  EXPECT_FALSE(a.TryStop());
  // The stop condition has just refused TryStop, yet this clears the flag and runs onStop once.
  a.ForceStop();
  EXPECT_FALSE(a.active());
  EXPECT_EQ(stops, 1);
}

TEST(PlayerActivityTest, StartArgumentReachesConditionsAndCallbacksAndRemovedOnesAreSkipped) {
  PlayerActivity<int> a("SetWeapon");
  int started_with = -1, second_calls = 0;
  // The condition gets the start argument, so -1 is refused before any onStart callback runs and 3
  // passes.
  a.startConditions.Add([](int i) { return i >= 0; });
  a.onStart.Add([&](int i) { started_with = i; });
  auto id = a.onStart.Add([&](int) { ++second_calls; });
  EXPECT_FALSE(a.TryStart(-1));
  // An id works once: removing it again returns false, and its callback is not run by the start
  // below.
  EXPECT_TRUE(a.onStart.Remove(id));
  EXPECT_FALSE(a.onStart.Remove(id));
  EXPECT_TRUE(a.TryStart(3));
  EXPECT_EQ(started_with, 3);
  EXPECT_EQ(second_calls, 0);
}

TEST(PlayerAttemptTest, SucceedsAtTheFirstHandlerThatDoes) {
  PlayerAttempt<> next;
  EXPECT_FALSE(next.Try());  // nobody answers
  std::vector<int> asked;
  next.handlers.Add([&] {
    asked.push_back(1);
    return false;
  });
  next.handlers.Add([&] {
    asked.push_back(2);
    return true;
  });
  // Never asked, because the second handler has already succeeded; handlers are tried in the order
  // they were added.
  next.handlers.Add([&] {
    asked.push_back(3);
    return true;
  });
  EXPECT_TRUE(next.Try());
  EXPECT_EQ(asked, (std::vector<int>{1, 2}));
}

TEST(PlayerValueTest, ReadsTheBoundGetterAndDefaultsWhenUnbound) {
  PlayerValue<int> ammo;
  EXPECT_FALSE(ammo.bound());
  EXPECT_EQ(ammo.Get(), 0);
  int rounds = 7;
  ammo.Bind([&] { return rounds; });
  // The getter runs at each Get, so the change from 7 to 4 shows without binding again.
  rounds = 4;
  EXPECT_EQ(ammo.Get(), 4);
  ammo.Unbind();
  EXPECT_EQ(ammo.Get(), 0);
}

TEST(PlayerMessageTest, EverySubscriberGetsTheIntensityInOrder) {
  PlayerMessage<float> stomp;
  std::vector<float> got;
  stomp.Subscribe([&](float i) { got.push_back(i); });
  // Pushing the negated value tells the two subscribers apart: 1.0 gives 1 then -1, and after this
  // one leaves, 0.5 gives a single entry.
  auto id = stomp.Subscribe([&](float i) { got.push_back(-i); });
  stomp.Send(1.0f);
  EXPECT_TRUE(stomp.Unsubscribe(id));
  stomp.Send(0.5f);
  EXPECT_EQ(got, (std::vector<float>{1.0f, -1.0f, 0.5f}));
  EXPECT_EQ(stomp.subscriberCount(), 1u);
}

TEST(PlayerEventsTest, LocalPlayerIsTheLastCreatedLiveOne) {
  Engine engine;
  EXPECT_EQ(PlayerEvents::Local(), nullptr);
  auto* first = engine.CreateEntity("Player").AddComponent<PlayerEvents>();
  EXPECT_EQ(PlayerEvents::Local(), first);
  Entity& second_object = engine.CreateEntity("Player2");
  auto* second = second_object.AddComponent<PlayerEvents>();
  EXPECT_EQ(PlayerEvents::Local(), second);
  // Disabling the local player leaves none. The first player is still alive and enabled, but it
  // does not take over, here or after the second is destroyed.
  second->SetEnabled(false);
  EXPECT_EQ(PlayerEvents::Local(), nullptr);
  second->SetEnabled(true);
  engine.DestroyNow(second_object);
  EXPECT_EQ(PlayerEvents::Local(), nullptr);
  EXPECT_EQ(first->dead.name(), "Dead");
}

}  // namespace
}  // namespace sl
