#pragma once
// What a behaviour's pointer hooks (Behaviour::OnDrag) and the controls'
// pointer handlers receive. Positions are in pixels, origin at the bottom-left
// corner of the screen, y up.

#include <glm/vec2.hpp>

namespace sl {

class Entity;

struct PointerEvent {
  glm::vec2 position{0, 0};
  // Movement since the previous frame, in pixels.
  glm::vec2 delta{0, 0};
  // Where the press that this event belongs to began.
  glm::vec2 pressPosition{0, 0};
  // The object the press began on; valid during the call only. Null when the
  // press hit nothing.
  Entity* pressed = nullptr;
};

}  // namespace sl
