/*
 * Finds an object's rectangle by working down from the screen: AnchorLayout resolves the parent
 * first, then applies the anchoring stored under the object's path, while UiRectLayout hands the
 * question to ScreenLayout.
 */
#include "platform/ui/canvas_layout.h"

#include "platform/core/entity.h"

namespace sl {

ScreenRect Anchoring::Resolve(const ScreenRect& parent, float scale) const {
  const glm::vec2 size = parent.size();
  // Anchors scale with the parent and offsets with the screen. With a parent 1920 wide starting at
  // 0, an anchorMin x of 0.5 and an offsetMin x of -100 at scale 1 give a left edge of 860.
  return ScreenRect{parent.min + size * anchorMin + offsetMin * scale,
                    parent.min + size * anchorMax + offsetMax * scale};
}

void AnchorLayout::PlaceBox(std::string path, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset) {
  // Both corners hang on one anchor point, so the parent's size moves the box but does not stretch
  // it.
  Place(std::move(path), Anchoring{anchor, anchor, offset - size * 0.5f, offset + size * 0.5f});
}

const Anchoring* AnchorLayout::Find(std::string_view path) const {
  auto it = placed_.find(path);
  return it == placed_.end() ? nullptr : &it->second;
}

ScreenRect AnchorLayout::RectOf(const Entity& entity, glm::vec2 screen) const {
  // Recursion ends at a root, whose parent rectangle is the screen; nothing is cached, so each
  // call resolves all ancestors again.
  const ScreenRect parent =
      entity.parent() ? RectOf(*entity.parent(), screen) : ScreenRect{{0, 0}, screen};
  const Anchoring* own = Find(entity.Path());
  return own ? own->Resolve(parent, Scale(screen)) : parent;
}

ScreenRect UiRectLayout::RectOf(const Entity& entity, glm::vec2 screen) const {
  return ScreenLayout(static_cast<int>(screen.x), static_cast<int>(screen.y)).RectOf(entity);
}

}  // namespace sl
