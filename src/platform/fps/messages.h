#pragma once
// Messages of the first-person framework: sent to an object by name and
// answered by whichever of its components registers an operation of that name
// (the damage handler, the player's and the enemies built on it).

#include "platform/core/class_info.h"

namespace sl::messages {

// One real, the amount of damage; no receiver is required.
inline constexpr OpName kDamage{"Damage"};
// The moment of death, sent or scheduled once health is gone.
inline constexpr OpName kDie{"Die"};

}  // namespace sl::messages
