/*
 * Registers a painter that draws the weapon row from the switcher's state: a backing that darkens
 * under a finger, then a cell and a name for each item that fits. It only reads the switcher,
 * whose own updates do the scrolling.
 */
#include "platform/fps/weapon_scroller_painter.h"

#include "platform/fps/weapon_switcher.h"

namespace sl {

void AddWeaponScrollerPainter(CanvasBuilder& canvas) {
  canvas.AddPainter(WeaponSwitcher::StaticClass(), [](Component& c, CanvasBuilder::Frame& f) {
    auto& switcher = static_cast<WeaponSwitcher&>(c);
    if (!switcher.isActiveAndEnabled()) return;
    const ScreenRect& r = f.rect;
    f.list.Quad(r, glm::vec4(0, 0, 0, switcher.touching() ? 0.45f : 0.3f));
    const float step = switcher.itemWidth * f.scale;
    const float half = step * 0.45f;
    const auto& items = switcher.equippedItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
      // Row distances are in reference pixels, so both terms need the scale: with itemWidth 100,
      // scale 2 and scroll 100, item 1 lands on the centre and item 0 sits 200 to its left.
      const float x =
          r.centre().x + static_cast<float>(i) * step - switcher.scrollPosition() * f.scale;
      // A cell that would stick out even partly is skipped whole.
      if (x - half < r.min.x || x + half > r.max.x) continue;
      const ScreenRect cell{{x - half, r.min.y + 4 * f.scale}, {x + half, r.max.y - 4 * f.scale}};
      const bool current = static_cast<int>(i) == switcher.currentItem();
      f.list.Quad(cell, current ? glm::vec4(1, 0.72f, 0.12f, 0.85f) : CanvasBuilder::kPanel);
      TextRun name;
      name.text = items[i].label;
      name.color = current ? glm::vec4(0.05f, 0.05f, 0.05f, 1) : glm::vec4(1);
      // A name stays in its cell, however small that makes it, rather than run
      // into its neighbours' (the layout check reports it too small).
      f.list.Text(cell, {name}, cell.size().y * 0.4f, glm::vec4(1)).keepInside = true;
    }
  });
}

}  // namespace sl
