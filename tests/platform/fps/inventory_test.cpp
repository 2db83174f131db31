/*
 * Checks how an inventory limits and counts items. Caps are set per item type, while counts are
 * kept per type and identifier, so most tests set a cap first and then give or remove items. The
 * last tests cover item types made by the asset factory and caps filled from two parallel lists
 * when the entity becomes active.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include "platform/core/engine.h"

#include "platform/fps/inventory.h"

namespace sl {
namespace {

class InventoryTest : public ::testing::Test {
 protected:
  InventoryTest() { inventory = engine.CreateEntity("Player").AddComponent<Inventory>(); }
  Engine engine;
  Inventory* inventory = nullptr;
  InventoryItemType rifle{"AssaultRifle01"};
  InventoryItemType pistol{"Pistol01"};
  InventoryItemType grenade{"Grenade"};
};

TEST_F(InventoryTest, CapsKeepTheirOrderAndAreReplacedInPlace) {
  inventory->SetCap(rifle, 1);
  inventory->SetCap(pistol, 2);
  // Setting a cap again changes the existing entry, so the rifle stays first and the list keeps
  // two entries.
  inventory->SetCap(rifle, 3);
  ASSERT_EQ(inventory->itemCaps().size(), 2u);
  EXPECT_EQ(inventory->itemCaps()[0].type->name(), "AssaultRifle01");
  EXPECT_EQ(inventory->itemCaps()[0].cap, 3);
  EXPECT_EQ(inventory->itemCaps()[1].type->name(), "Pistol01");
  EXPECT_EQ(inventory->CapOf(grenade), 0);
}

TEST_F(InventoryTest, GivingStopsAtTheCapOverAllIdentifiers) {
  inventory->SetCap(grenade, 3);
  EXPECT_FALSE(inventory->TryGiveItem(pistol, 0));  // no cap: cannot be held
  EXPECT_FALSE(inventory->TryGiveItem(grenade, 0, 0));
  EXPECT_TRUE(inventory->TryGiveItem(grenade, 0, 2));
  // Giving may succeed in part: 2 are held under a cap of 3, so of the 5 offered 1 is taken and
  // the call still returns true.
  EXPECT_TRUE(inventory->TryGiveItem(grenade, 1, 5));  // only one more fits
  EXPECT_EQ(inventory->CountOf(grenade), 3);
  EXPECT_EQ(inventory->CountOf(grenade, 0), 2);
  EXPECT_EQ(inventory->CountOf(grenade, 1), 1);
  EXPECT_FALSE(inventory->TryGiveItem(grenade, 0));
  EXPECT_EQ(inventory->CountOf(pistol), 0);
}

TEST_F(InventoryTest, RemovingNeedsThatManyOfTheIdentifier) {
  inventory->SetCap(grenade, 5);
  ASSERT_TRUE(inventory->TryGiveItem(grenade, 0, 2));
  // Removal is all or nothing: asking for 3 of 2 takes none, which is why removing 2 works below.
  EXPECT_FALSE(inventory->TryRemoveItem(grenade, 0, 3));
  EXPECT_FALSE(inventory->TryRemoveItem(grenade, 1, 1));
  EXPECT_TRUE(inventory->TryRemoveItem(grenade, 0, 2));
  EXPECT_EQ(inventory->CountOf(grenade), 0);
  EXPECT_TRUE(inventory->TryGiveItem(grenade, 0, 5));  // room again
}

TEST(InventoryItemTypeTest, ContentDeclaresItByNameAndRefusesProperties) {
  const AssetFactory* make = AssetKinds::Get().Find(InventoryItemType::kKind);
  ASSERT_NE(make, nullptr);
  auto type = (*make)("Knife01", nlohmann::json::object());
  EXPECT_EQ(type->name(), "Knife01");
  EXPECT_EQ(type->kind(), InventoryItemType::kKind);
  EXPECT_THROW((*make)("Knife01", nlohmann::json{{"cap", 2}}), std::runtime_error);
}

}  // namespace
}  // namespace sl

namespace sl {
namespace {

TEST(InventorySceneCapsTest, ScenePairsBecomeCapsInOrderWhenCreated) {
  Engine engine;
  InventoryItemType rifle{"AssaultRifle01"}, pistol{"Pistol01"}, knife{"Knife01"};
  Entity& player = engine.CreateEntity("Player");
  player.SetActive(false);
  auto* inventory = player.AddComponent<Inventory>();
  // Types and amounts pair up by index. The null type is skipped together with its amount 5, so
  // the pistol still gets 1, and the knife, past the end of the amounts, gets 0 but keeps an
  // entry.
  inventory->capTypes = {&rifle, nullptr, &pistol, &knife};
  inventory->capAmounts = {2, 5, 1};  // the knife has no amount: cap 0
  player.SetActive(true);
  ASSERT_EQ(inventory->itemCaps().size(), 3u);
  EXPECT_EQ(inventory->CapOf(rifle), 2);
  EXPECT_EQ(inventory->CapOf(pistol), 1);
  EXPECT_EQ(inventory->itemCaps()[2].type, &knife);
  EXPECT_FALSE(inventory->TryGiveItem(knife, 0));
  EXPECT_TRUE(inventory->TryGiveItem(pistol, 0));
  EXPECT_FALSE(inventory->TryGiveItem(pistol, 0));
}

}  // namespace
}  // namespace sl
