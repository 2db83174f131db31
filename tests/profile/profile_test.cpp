/*
 * Checks what the profile code leaves in the store and in the scene: the first launch's seeding, a
 * profile that already exists, a holder created twice, and the cash counter. Each test gets its
 * own in-memory store and engine, prepares keys or entities, steps frames where components need
 * them, and reads the outcome back by key or by tag.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/store/memory_store.h"
#include "platform/store/store_registry.h"
#include "profile/gameplay_statistic.h"
#include "profile/user_stats_holder.h"
#include "support/first_run_profile.h"

namespace game {
namespace {

class ProfileTest : public ::testing::Test {
 protected:
  // The order of these members matters: the scope refers to the store, and the engine, declared
  // last, is destroyed first, while both still exist.
  sl::MemoryStore store;
  sl::StoreRegistry::Scope scope{store};
  sl::Engine engine;
  void Frame() { engine.Step(1.0 / 60); }
};

TEST_F(ProfileTest, FirstLaunchSeedsEveryKeyAndMarksTheProfileLast) {
  engine.CreateEntity("seed").AddComponent<GameplayStatistic>();
  Frame();
  for (const auto& [key, value] : sl::test::kFirstRunInts)
    EXPECT_EQ(store.ReadInt(key), value) << key;
  for (const auto& [key, value] : sl::test::kFirstRunTexts)
    EXPECT_EQ(store.ReadText(key), value) << key;
  // Keys owned by others are left alone.
  EXPECT_EQ(store.ReadInt("isSound"), 0);
  EXPECT_EQ(store.ReadInt("SoundInitialize"), 0);
  EXPECT_EQ(store.ReadInt("IsFirstTime"), 0);
}

TEST_F(ProfileTest, SeededProfileIsNeverSeededAgain) {
  // This key is one the seeding itself writes, so its presence alone must stop the seeding from
  // replacing the two changed values.
  store.WriteInt("v1.0", 1);
  store.WriteInt("GrenadeCounter", 17);
  store.WriteText("weaponOne", "7GatlingGun");
  engine.CreateEntity("seed").AddComponent<GameplayStatistic>();
  Frame();
  EXPECT_EQ(store.ReadInt("GrenadeCounter"), 17);
  EXPECT_EQ(store.ReadText("weaponOne"), "7GatlingGun");
  EXPECT_EQ(store.ReadInt("currentCash"), 0);  // absent, and not restored
}

TEST_F(ProfileTest, SecondHolderIsDestroyedAndTheFirstKeepsItsChoices) {
  engine.RegisterScene("Menu", [](sl::Scene& s) {
    sl::Entity& e = s.CreateRoot("Holder");
    e.SetTag("MainDataHolder");
    e.AddComponent<UserStatsHolder>();
  });
  engine.LoadScene("Menu");
  Frame();
  UserStatsHolder* first = UserStatsHolder::Instance.get();
  ASSERT_NE(first, nullptr);
  first->selectedEnvID = 2;
  first->selectedLevelID = 4;

  // The second load builds another tagged holder; after the frame only the first may remain, still
  // with level 4.
  engine.LoadScene("Menu");
  Frame();
  EXPECT_EQ(UserStatsHolder::Instance.get(), first);
  EXPECT_EQ(engine.FindAllWithTag("MainDataHolder").size(), 1u);
  EXPECT_EQ(engine.FindWithTag("MainDataHolder")->GetComponent<UserStatsHolder>()->selectedLevelID,
            4);
}

}  // namespace
}  // namespace game

#include "profile/update_cash.h"

namespace game {
namespace {

TEST_F(ProfileTest, UpdateMoneyCountsItsOwnKeyAndLeavesTheBalance) {
  store.WriteInt("currentCash", 300);
  // A stale 999 shows that creation really resets the key, so two calls end at exactly 10000.
  store.WriteInt("UpdateCash", 999);
  sl::Entity& e = engine.CreateEntity("Counter");
  auto* label = engine.CreateEntity("Label").AddComponent<sl::RichText>();
  auto* counter = e.AddComponent<UpdateCash>();
  EXPECT_EQ(store.ReadInt("UpdateCash"), 0);  // reset when created
  counter->addMoney = label;
  counter->UpdateMoney();
  counter->UpdateMoney();
  EXPECT_EQ(label->text, "10000");
  EXPECT_EQ(store.ReadInt("currentCash"), 300);
}

}  // namespace
}  // namespace game
