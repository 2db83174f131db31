#pragma once

namespace game {

// The Android store platform the build is made for, as the activity's static
// field "platformName" names it.
enum class platformName : int {
  VIVO = 0,
  MI = 1,
  OPPO = 2,
};

}  // namespace game
