// What every KeyValueStore must do, run against the in-memory store and the
// SQLite store alike.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/memory_store.h"
#include "platform/store/sqlite_store.h"
#include "support/temp_dir.h"

namespace sl {
namespace {

using namespace std::string_literals;

struct MemoryFactory {
  std::unique_ptr<KeyValueStore> Make() { return std::make_unique<MemoryStore>(); }
};

// The directory lives in the factory, so the factory must outlive the stores it makes.
struct SqliteFactory {
  test::TempDir dir;
  std::unique_ptr<KeyValueStore> Make() {
    return std::make_unique<SqliteStore>(dir / "profile.db");
  }
};

template <class Factory>
class StoreContractTest : public ::testing::Test {
 protected:
  // Declared before store_, so it is built first and destroyed last: the store is closed before
  // its directory goes away.
  Factory factory_;
  std::unique_ptr<KeyValueStore> store_ = factory_.Make();
};

using Stores = ::testing::Types<MemoryFactory, SqliteFactory>;
// Runs each typed test once per factory, with a new fixture and so an empty store each time.
TYPED_TEST_SUITE(StoreContractTest, Stores);

TYPED_TEST(StoreContractTest, AbsentKeysReadZeroAndEmpty) {
  KeyValueStore& store = *this->store_;
  EXPECT_EQ(store.ReadInt("v1.0"), 0);
  EXPECT_EQ(store.ReadText("weaponOne"), "");
  store.WriteInt("currentCash", 5);
  store.WriteText("weaponTwo", "3Shotgun");
  // Differs from the written key only in the case of one letter, so a store that folded case would
  // return 5.
  EXPECT_EQ(store.ReadInt("currentcash"), 0) << "keys are case-sensitive";
  EXPECT_EQ(store.ReadText("weapontwo"), "");
}

TYPED_TEST(StoreContractTest, IntegersRoundTripOverTheWholeRange) {
  KeyValueStore& store = *this->store_;
  // The two limits show any narrowing or loss of sign on the way through the store.
  const std::vector<std::int32_t> values = {0,
                                            1,
                                            -1,
                                            5000,
                                            std::numeric_limits<std::int32_t>::max(),
                                            std::numeric_limits<std::int32_t>::min()};
  for (std::size_t i = 0; i < values.size(); ++i)
    store.WriteInt("k" + std::to_string(i), values[i]);
  for (std::size_t i = 0; i < values.size(); ++i)
    EXPECT_EQ(store.ReadInt("k" + std::to_string(i)), values[i]) << i;
}

TYPED_TEST(StoreContractTest, WriteReplacesAndIsSeenAtOnce) {
  KeyValueStore& store = *this->store_;
  // 0 is also what an absent key reads as, so writing it must really replace the 5100 before it.
  // The empty text below plays the same part for texts.
  for (int cash : {100, 5100, 0, -7}) {
    store.WriteInt("currentCash", cash);
    EXPECT_EQ(store.ReadInt("currentCash"), cash);
  }
  for (const char* weapon : {"2Pistol", "7GatlingGun", ""}) {
    store.WriteText("weaponOne", weapon);
    EXPECT_EQ(store.ReadText("weaponOne"), weapon);
  }
}

TYPED_TEST(StoreContractTest, TextsRoundTripByteForByte) {
  KeyValueStore& store = *this->store_;
  // The s suffix keeps the bytes behind the embedded zero: that text has 9 bytes and would shrink
  // to 4 if handled as a C string. The last text is far larger than one database page.
  const std::vector<std::string> texts = {
      "",
      "3Shotgun",
      "\xE5\xA4\xB1\xE8\xB4\xA5",  // Chinese, UTF-8
      "with\0zero"s,
      "\xFF\xFE not UTF-8",
      "line one\nline two",
      std::string(200000, 'x'),
  };
  for (std::size_t i = 0; i < texts.size(); ++i) store.WriteText("t" + std::to_string(i), texts[i]);
  for (std::size_t i = 0; i < texts.size(); ++i)
    EXPECT_EQ(store.ReadText("t" + std::to_string(i)), texts[i]) << i;
}

TYPED_TEST(StoreContractTest, IntegerAndTextOfOneKeyAreSeparate) {
  KeyValueStore& store = *this->store_;
  store.WriteInt("EW", 4);
  EXPECT_EQ(store.ReadText("EW"), "");
  store.WriteText("EW", "4Ak47");
  EXPECT_EQ(store.ReadInt("EW"), 4);
  EXPECT_EQ(store.ReadText("EW"), "4Ak47");
  // Replacing the integer must leave the text of the same key alone, not just the first write of
  // it.
  store.WriteInt("EW", 6);
  EXPECT_EQ(store.ReadText("EW"), "4Ak47");
  EXPECT_EQ(store.ReadInt("EW"), 6);
}

// Keys that would break SQL built by pasting text, and keys that differ only
// in ways a sloppy layer could fold together.
TYPED_TEST(StoreContractTest, AnyKeyRoundTrips) {
  KeyValueStore& store = *this->store_;
  const std::vector<std::string> keys = {
      "O'Brien",
      "\"quoted\"",
      "'); DROP TABLE int_entries; --",
      "x' OR '1'='1",
      "'; DELETE FROM text_entries; --",
      "%_*",
      "?1",
      "",
      " ",
      "a",
      "a\0b"s,
      "A",
      "\xE9\x87\x91\xE5\xB8\x81",
      std::string(5000, 'k'),
  };
  // All keys are written before the first is read, so two keys folded into one show up as a wrong
  // value. If "a\0b" (index 10) were cut at its zero, it would overwrite "a" (index 9), which
  // would then read 1010 instead of 1009.
  for (std::size_t i = 0; i < keys.size(); ++i) {
    store.WriteInt(keys[i], static_cast<std::int32_t>(i) + 1000);
    store.WriteText(keys[i], "text of " + std::to_string(i));
  }
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(store.ReadInt(keys[i]), static_cast<std::int32_t>(i) + 1000) << i;
    EXPECT_EQ(store.ReadText(keys[i]), "text of " + std::to_string(i)) << i;
  }
  // "b" was never written by itself; it occurs only behind the zero byte of "a\0b".
  EXPECT_EQ(store.ReadInt("b"), 0);
}

}  // namespace
}  // namespace sl
