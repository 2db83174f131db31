#pragma once
// A picture drawn in code from a list of layers, so the game ships pictures
// without art files. Declared with a sprite or texture in content/assets.json:
//
//   "Sprite": {"sound_on": {"size": [128, 128], "art": [
//       {"circle": [64, 64, 60], "color": [0.1, 0.1, 0.1, 0.7]},
//       {"polygon": [30, 50, 50, 50, 72, 30, 72, 98, 50, 78, 30, 78], "color": [1, 1, 1, 1]}]}}
//
// Coordinates are pixels of the declared size, from the top-left corner, x
// right and y down; colours are [r, g, b] or [r, g, b, a], 0..1. Layers are
// painted in order, each over the ones before (alpha blending):
//
//   {"fill": C}                                   the whole picture
//   {"gradient": [TOP, BOTTOM]}                   top to bottom
//   {"rect": [x, y, w, h], "color": C, "radius": R, "outline": W}
//   {"circle": [cx, cy, r], "color": C, "outline": W}
//   {"radial": [cx, cy, r], "colors": [INNER, OUTER], "power": P}
//                                                 centre to rim, OUTER past it
//   {"line": [x0, y0, x1, y1], "color": C, "width": W}   round ends
//   {"polygon": [x0, y0, x1, y1, ...], "color": C}        3 points or more
//   {"checker": CELL, "colors": [A, B]}           squares of CELL pixels
//   {"noise": AMOUNT, "seed": N}                  brightness grain, 0..1
//
// "outline" (default 0, filled) draws a ring of that width instead; "radius"
// (default 0) rounds a rectangle's corners. Edges are smoothed over a pixel.
// A radial layer runs from INNER at its centre to OUTER at its rim along the
// distance raised to "power" (default 1; above 1 a wider core, below 1 a
// sharper peak), and paints OUTER beyond it: a soft spot is white inside
// and white with alpha 0 outside.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

namespace sl {

class PixelArt {
 public:
  enum class Shape { kFill, kGradient, kRect, kCircle, kLine, kPolygon, kChecker, kNoise, kRadial };
  struct Layer {
    Shape shape = Shape::kFill;
    std::vector<float> numbers;  // the shape's own list (or its one number)
    glm::vec4 color{1};
    glm::vec4 second{0, 0, 0, 1};  // gradient bottom, checker's second colour, radial rim
    float radius = 0;  // a rectangle's corners; a radial layer's power
    float outline = 0;  // line width for a line
    std::uint32_t seed = 0;
  };

  // Throws std::runtime_error with the reason (naming the layer) when the list is wrong.
  static PixelArt FromJson(const nlohmann::json& layers);

  // RGBA, 8 bits a channel, rows from the top; size.x * size.y * 4 bytes.
  std::vector<std::uint8_t> Paint(glm::ivec2 size) const;

  const std::vector<Layer>& layers() const { return layers_; }

 private:
  std::vector<Layer> layers_;
};

}  // namespace sl
