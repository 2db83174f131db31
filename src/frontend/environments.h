#pragma once
// The environments: ids, the scene each one is played in and the profile key
// holding its progress (the highest unlocked level number, 1 to 10).

namespace game::environments {

inline constexpr int kNone = 0;  // no environment chosen yet
inline constexpr int kPool = 1;
inline constexpr int kTurren = 2;
inline constexpr int kForest = 3;
inline constexpr int kLevels = 10;  // per environment

// Null for an id without a scene (any id other than 0 to 3); id 0 is the menu.
const char* SceneOf(int envID);
// Null for an id without a progress key (any id other than 1 to 3).
const char* ProgressKeyOf(int envID);

}  // namespace game::environments
