/*
 * Checks how the one current store behind the registry's static calls is set and put back, by
 * nested scopes and by direct installs. Both tests share that slot, so each has to leave it empty
 * for the next.
 */
#include "platform/store/store_registry.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/store/memory_store.h"

namespace sl {
namespace {

TEST(StoreRegistryTest, ScopesInstallAndRestoreTheCurrentStore) {
  ASSERT_FALSE(StoreRegistry::HasCurrent());
  EXPECT_THROW(StoreRegistry::Current(), std::logic_error);
  MemoryStore outer, inner;
  {
    StoreRegistry::Scope outer_scope(outer);
    StoreRegistry::Current().WriteInt("isSound", 1);
    {
      StoreRegistry::Scope inner_scope(inner);
      EXPECT_EQ(&StoreRegistry::Current(), &inner);
      EXPECT_EQ(StoreRegistry::Current().ReadInt("isSound"), 0);
    }
    EXPECT_EQ(&StoreRegistry::Current(), &outer);
    EXPECT_EQ(StoreRegistry::Current().ReadInt("isSound"), 1);
  }
  EXPECT_FALSE(StoreRegistry::HasCurrent());
}

TEST(StoreRegistryTest, InstallReturnsTheStoreItReplaces) {
  MemoryStore a, b;
  EXPECT_EQ(StoreRegistry::Install(&a), nullptr);
  EXPECT_EQ(StoreRegistry::Install(&b), &a);
  // Installing null empties the slot, which would otherwise still point at b, a local about to go.
  EXPECT_EQ(StoreRegistry::Install(nullptr), &b);
  EXPECT_FALSE(StoreRegistry::HasCurrent());
}

}  // namespace
}  // namespace sl
