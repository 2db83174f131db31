#pragma once
// What the first-run seeding writes into an empty profile, key by key: the
// seeding's own test checks each value, and the kill test expects the same
// group whole or not at all.

#include <utility>

namespace sl::test {

inline constexpr std::pair<const char*, int> kFirstRunInts[] = {
    {"currentCash", 0},       {"EW", 1},
    {"isMp5", 0},             {"isAK47", 0},
    {"isAdShotGun", 0},       {"isSniper", 0},
    {"isHMG", 0},             {"isGatling", 0},
    {"isGrenadeLauncher", 0}, {"PoolEnvProgress", 1},
    {"TurrenEnvProgress", 1}, {"ForestEnvProgress", 1},
    {"GrenadeCounter", 3},    {"PE", 1},
    {"TE", 1},                {"FE", 1},
    {"isAutoFire", 1},        {"sensivity", 1},
    {"v1.0", 1}};

inline constexpr std::pair<const char*, const char*> kFirstRunTexts[] = {
    {"weaponOne", "2Pistol"}, {"weaponTwo", "3Shotgun"}};

}  // namespace sl::test
