#pragma once
// How the touch weapon scroller looks on the canvas: its row of equipped
// items, itemWidth reference pixels apart, scrolled so the row's scroll
// position sits at the switcher's centre, the current item highlighted;
// items outside the switcher's rectangle are left out. Each name stays inside
// its cell, drawn as small as that takes. Added to a canvas by whoever draws
// one (CanvasBuilder::AddPainter).

#include "platform/ui/canvas_builder.h"

namespace sl {

void AddWeaponScrollerPainter(CanvasBuilder& canvas);

}  // namespace sl
