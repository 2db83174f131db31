#pragma once
// Which weapons the profile owns, by the shop's item id: 0 to 2 are the
// starting weapons, always owned; 3 to 7 are owned once bought, each under
// its own key holding 1; 8 is the grenade pack, bought again and again, no
// weapon. The one rule for every place that offers a weapon: the shop's
// select button, the loadout's buttons, the level's stepping and its weapon
// scroller. Read from the profile at each call, never kept.

#include <array>

#include "profile/profile_keys.h"

namespace game::weapons {

inline constexpr int kFirstWeapon = 0;
inline constexpr int kFirstBought = 3;
inline constexpr int kLastWeapon = 7;

// The ownership keys of items 3 to 7, in item order.
inline constexpr std::array<const char*, 5> kOwnershipKeys = {
    keys::kIsMp5, keys::kIsAK47, keys::kIsAdShotGun, keys::kIsHMG, keys::kIsGatling};

// Null for the items without an ownership key (0 to 2, the pack, ids outside 0 to 8).
const char* OwnershipKeyOf(int itemID);
// A starting weapon, or a bought one whose key holds 1 (what a purchase
// writes); false for ids that are no weapon.
bool IsOwned(int itemID);

}  // namespace game::weapons
