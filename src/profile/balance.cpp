#include "profile/balance.h"

#include <algorithm>
#include <limits>

#include "platform/store/store_registry.h"
#include "profile/profile_keys.h"

namespace game {

std::int32_t ChangeBalance(std::int32_t amount) {
  sl::KeyValueStore& store = sl::StoreRegistry::Current();
  // No other writer of the profile between the read and the write.
  sl::StoreTransaction change(store);
  const std::int64_t wanted =
      std::int64_t{store.ReadInt(keys::kCurrentCash)} + std::int64_t{amount};
  const auto balance = static_cast<std::int32_t>(std::clamp<std::int64_t>(
      wanted, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
  store.WriteInt(keys::kCurrentCash, balance);
  return balance;
}

}  // namespace game
