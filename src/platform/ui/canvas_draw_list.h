#pragma once
// What the canvas draws in one frame, in order, back to front: quads (a
// picture or a plain colour) and texts. It is data for a backend: the desktop
// canvas turns it into draw calls; tests read it.

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/ui/canvas_layout.h"
#include "platform/ui/rich_text_markup.h"

namespace sl {

class Entity;
class PixelImage;

enum class TextAlign { kLeft, kCentre, kRight };

struct CanvasItem {
  enum class Kind { kQuad, kText };
  Kind kind = Kind::kQuad;
  ScreenRect rect;
  glm::vec4 color{1};  // tint and alpha; a text's colour where its runs set none
  // Quads: the picture (null for plain colour) and the part of it shown, as
  // u0, v0, u1, v1 from its bottom-left corner.
  const PixelImage* image = nullptr;
  glm::vec4 uv{0, 0, 1, 1};
  // Texts: the runs, their size in screen pixels, their alignment in the rectangle.
  std::vector<TextRun> runs;
  float textSize = 0;
  TextAlign align = TextAlign::kCentre;
  // Texts: the label breaks its text into lines to fit its rectangle (Text.wrap).
  bool wrap = false;
  // Texts: fitted smaller than the readable size where need be, rather than
  // spill out of the rectangle (a painted widget's cells, packed side by side).
  bool keepInside = false;
  // Texts fitted through text metrics (text_fit.h): the runs hold the line
  // breaks and textSize is the size drawn, so a backend draws them as they
  // are, `margin` pixels in from the rectangle's sides; `block` is the lines'
  // size together and `lines` where each line's ink lies, in screen pixels
  // (lines without ink left out). Unfitted texts leave these empty.
  bool fitted = false;
  float margin = 0;
  glm::vec2 block{0, 0};
  std::vector<ScreenRect> lines;
  // The object whose component made the item; valid while that object lives.
  const Entity* owner = nullptr;

  // The runs' text joined, markup gone: what a reader sees.
  std::string PlainText() const {
    std::string out;
    for (const TextRun& r : runs) out += r.text;
    return out;
  }
};

struct CanvasDrawList {
  std::vector<CanvasItem> items;

  CanvasItem& Quad(const ScreenRect& rect, glm::vec4 color, const PixelImage* image = nullptr,
                   glm::vec4 uv = {0, 0, 1, 1}) {
    CanvasItem& item = items.emplace_back();
    item.rect = rect;
    item.color = color;
    item.image = image;
    item.uv = uv;
    return item;
  }
  CanvasItem& Text(const ScreenRect& rect, std::vector<TextRun> runs, float size, glm::vec4 color,
                   TextAlign align = TextAlign::kCentre) {
    CanvasItem& item = items.emplace_back();
    item.kind = CanvasItem::Kind::kText;
    item.rect = rect;
    item.runs = std::move(runs);
    item.textSize = size;
    item.color = color;
    item.align = align;
    return item;
  }
  // A frame of `width` pixels just inside the rectangle.
  void Outline(const ScreenRect& r, float width, glm::vec4 color) {
    Quad({r.min, {r.max.x, r.min.y + width}}, color);
    Quad({{r.min.x, r.max.y - width}, r.max}, color);
    Quad({{r.min.x, r.min.y + width}, {r.min.x + width, r.max.y - width}}, color);
    Quad({{r.max.x - width, r.min.y + width}, {r.max.x, r.max.y - width}}, color);
  }
};

}  // namespace sl
