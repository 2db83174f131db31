#pragma once
// The layout check: whether every text a screen shows can be read, judged on
// the canvas's draw list of that screen with its texts fitted
// (CanvasBuilder with text metrics, no projector: what stands in the world
// is not looked at). docs/automation.md ("expect layout") is the rule as a
// script sees it; in short, in drawing order, the first of:
//
// - a text drawn under kMinTextSize reference pixels (text_fit.h), or whose
//   lines do not fit its rectangle less its margin;
// - a text covered by something drawn after it that is not its own object's
//   or under it: another text, or a quad (a picture, a panel, a painted
//   widget's part) at least half opaque there, for a picture as its pixels
//   say (a padlock's transparent corners cover nothing);
// - a text or a control lying on something drawn before it that is not its
//   own background: what its own object, an object above it, or a plain
//   picture beside it or beside an object above it (a child of an object
//   above it that has nothing shown under it) drew. A panel of another
//   object's (a pause panel under the HUD's grenade button, a button under a
//   dialog's title) is not.
//
// Overlaps of kLayoutTolerance pixels or less at an edge do not count. A
// text or control that what is drawn after it hides whole (a dialog's
// backdrop over the menu) is not shown, and not looked at.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/canvas_draw_list.h"

namespace sl {

class PixelImage;

// Screen pixels an overlap may reach in from an edge before it counts.
inline constexpr float kLayoutTolerance = 2;
// How opaque a quad must be where it lies to cover what is under it.
inline constexpr float kCoveringAlpha = 0.5f;

class LayoutCheck {
 public:
  // `scale`: reference pixels to screen pixels on the list's screen.
  explicit LayoutCheck(float scale) : scale_(scale) {}

  // The first fault of the list, as one line naming the objects by their
  // paths; nothing when the screen reads well.
  std::optional<std::string> FirstFault(const CanvasDrawList& list);

 private:
  // The picture's coverage, one byte a pixel, rows from its top; empty when
  // its pixels are not known here (a file), which counts as opaque.
  const std::vector<unsigned char>& Coverage(const PixelImage& image);
  // How opaque the item is at `p`.
  float AlphaAt(const CanvasItem& item, glm::vec2 p);

  float scale_;
  std::map<const PixelImage*, std::vector<unsigned char>> coverage_;
};

}  // namespace sl
