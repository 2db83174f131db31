#pragma once
// Where a UI object sits on the screen, against its parent's rectangle (the
// whole screen for a root object): each corner is anchored at a share of the
// parent's rectangle ((0, 0) its bottom-left corner, (1, 1) its top-right)
// and moved from there by an offset in layout units (ScreenLayout). The
// defaults fill the parent. An object without one takes its parent's
// rectangle as it is.
//
//   a 200 x 120 button 40 units in from the bottom-right corner:
//   anchorMin (1, 0), anchorMax (1, 0), offsetMin (-240, 40), offsetMax (-40, 160)

#include <glm/vec2.hpp>

#include "platform/core/class_builder.h"
#include "platform/core/component.h"

namespace sl {

class UiRect : public Component {
  SL_COMPONENT(UiRect, Component)
  glm::vec2 anchorMin{0, 0};
  glm::vec2 anchorMax{1, 1};
  glm::vec2 offsetMin{0, 0};  // layout units, added to the bottom-left anchor
  glm::vec2 offsetMax{0, 0};  // layout units, added to the top-right anchor
};

}  // namespace sl
