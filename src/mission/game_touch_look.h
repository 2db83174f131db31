#pragma once
// The game's side of the touch-look control: its look speed follows the
// stored sensitivity level (0 slow, 1 normal, 2 fast).

#include <optional>

#include <glm/vec2.hpp>

#include "platform/core/class_builder.h"
#include "platform/fps/touch_look.h"

namespace game {

class GameTouchLook : public sl::TouchLook {
  SL_COMPONENT(GameTouchLook, sl::TouchLook)
  static inline sl::Ref<GameTouchLook> Instance;

  // Degrees per pixel for a level; none outside 0..2 (such a level changes nothing).
  static std::optional<glm::vec2> SensitivityOfLevel(int level);

  void Start() override;
  // False, and the sensitivity kept, for a level outside 0..2.
  bool ApplyLevel(int level);
};

}  // namespace game
