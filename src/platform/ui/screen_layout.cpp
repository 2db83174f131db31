/*
 * Turns the tree of UI objects into pixel rectangles for one screen size. RectOf climbs to the
 * root, starts from the whole screen and applies Place once per level on the way back down. Code
 * that already walks the tree can call Place itself with the parent's rectangle.
 */
#include "platform/ui/screen_layout.h"

#include "platform/core/engine.h"
#include "platform/core/value.h"
#include "platform/input/input_system.h"
#include "platform/ui/ui_rect.h"

namespace sl {

std::string ScreenRect::ToText() const {
  return "(" + Value(static_cast<double>(min.x)).ToText() + ", " +
         Value(static_cast<double>(min.y)).ToText() + ")-(" +
         Value(static_cast<double>(max.x)).ToText() + ", " +
         Value(static_cast<double>(max.y)).ToText() + ")";
}

ScreenLayout::ScreenLayout(int width, int height)
    : width_(static_cast<float>(width)), height_(static_cast<float>(height)) {}

ScreenLayout ScreenLayout::Of(Engine& engine) {
  const InputSystem& input = InputSystem::Of(engine);
  return ScreenLayout(input.screenWidth(), input.screenHeight());
}

ScreenRect ScreenLayout::Place(const Entity& object, const ScreenRect& parent) const {
  const UiRect* rect = object.GetComponent<UiRect>();
  if (!rect) return parent;
  const glm::vec2 size = parent.size();
  // For a root on a 960 x 540 screen unit() is 0.5, so anchorMin (1, 0) with offsetMin (-240, 40)
  // lands at (840, 20).
  return {parent.min + size * rect->anchorMin + rect->offsetMin * unit(),
          parent.min + size * rect->anchorMax + rect->offsetMax * unit()};
}

ScreenRect ScreenLayout::RectOf(const Entity& object) const {
  const ScreenRect parent = object.parent() ? RectOf(*object.parent()) : screen();
  return Place(object, parent);
}

}  // namespace sl
