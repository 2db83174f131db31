#pragma once
// Animation events that more than one weapon's reload animation fires; each
// reload effect answers them with its own sounds. Events of one weapon only
// are declared on its effect.

#include "platform/core/class_info.h"

namespace game::reload_events {

inline constexpr sl::OpName kOpen{"Open"};
inline constexpr sl::OpName kBulletsOut{"BulletsOut"};
inline constexpr sl::OpName kBulletsIn{"BulletsIn"};
inline constexpr sl::OpName kReady{"Ready"};

}  // namespace game::reload_events
