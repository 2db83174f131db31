#pragma once
// How large a line of text comes out in the font that draws it, so the canvas
// can fit each label to its rectangle before anything is drawn. The UI keeps
// no drawing library: a backend measures with its own fonts (the desktop's
// TtfFonts, through SDL2_ttf), and the canvas asks only when something wants
// fitted text (the window's drawing, the layout check). Headless runs that
// draw nothing never measure.

#include <string_view>

#include <glm/vec2.hpp>

namespace sl {

struct TextExtent {
  // Pixels: the advance of the line and the height of its line box, as the
  // line is drawn (a piece of text is that large).
  glm::vec2 size{0, 0};
  // Where the glyphs' ink lies in the line box, in pixels down from its top;
  // both 0 for a line with no ink (spaces).
  float inkTop = 0;
  float inkBottom = 0;
  bool operator==(const TextExtent&) const = default;
};

class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // One line (UTF-8, no line breaks) at a font size of `pixels`.
  virtual TextExtent Measure(std::string_view line, int pixels, bool bold, bool italic) const = 0;
};

}  // namespace sl
