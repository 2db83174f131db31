#pragma once
// The cash balance ("currentCash") as the rewards and purchases change it.

#include <cstdint>

namespace game {

// Adds `amount` (which may be negative) to the stored balance at once and
// returns the new balance; inside an event's StoreTransaction, it is one of
// the event's writes. Held at the int limits rather than wrapping: a
// reward on a balance near the top must not turn it negative.
std::int32_t ChangeBalance(std::int32_t amount);

}  // namespace game
