#pragma once

#include <string_view>

namespace game {

// Marks the object whose audio source plays the wielded weapon's sounds.
inline constexpr std::string_view kWeaponSourceTag = "WeaponSource";

}  // namespace game
