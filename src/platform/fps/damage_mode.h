#pragma once
// How a bullet or an explosion delivers its damage to what it hits.

#include <string>

#include "platform/core/entity.h"
#include "platform/fps/damage_handler.h"

namespace sl {

enum class DamageMode : int {
  kNone = 0,
  kDamageHandler = 1,  // the damage handler of the hit object or a parent
  kMessage = 2,        // a named message with the amount, to the hit object; no receiver required
  kBoth = 3,           // the message first, then the damage handler
};

inline bool SendsDamageMessage(DamageMode mode) {
  return mode == DamageMode::kMessage || mode == DamageMode::kBoth;
}
inline bool UsesDamageHandler(DamageMode mode) {
  return mode == DamageMode::kDamageHandler || mode == DamageMode::kBoth;
}

// The damage handler that answers for an object: its own or its nearest
// parent's, among those active in the hierarchy; null when there is none.
inline DamageHandler* DamageHandlerOf(const Entity& hit) {
  return hit.GetComponentInParent<DamageHandler>();
}

}  // namespace sl
