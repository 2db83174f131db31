/*
 * Turns a JSON list of drawing layers into RGBA bytes. FromJson checks and reads each layer in
 * turn, throwing at the first wrong one, and Paint goes over the whole picture once per layer in
 * list order. For each pixel it blends in the colour and coverage that LayerAt works out, except
 * that noise alters the pixel already there. The painting code indexes and divides by a layer's
 * numbers without checking them again, so it leans on the checks made while reading.
 */
#include "platform/render/pixel_art.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "platform/render/asset_declaration.h"

namespace sl {

namespace {

using nlohmann::json;
using Shape = PixelArt::Shape;

// Ties a layer's JSON key to its shape. A new shape needs a row here, a case in both ReadLayer and
// LayerAt, and a mention in the message for a layer without a shape.
struct ShapeWord {
  const char* key;
  Shape shape;
};
constexpr ShapeWord kShapeWords[] = {
    {"fill", Shape::kFill},       {"gradient", Shape::kGradient}, {"rect", Shape::kRect},
    {"circle", Shape::kCircle},   {"line", Shape::kLine},         {"polygon", Shape::kPolygon},
    {"checker", Shape::kChecker}, {"noise", Shape::kNoise},   {"radial", Shape::kRadial},
};

// The index counts from 0, so the third layer is reported as art[2]. Since this never returns,
// callers carry on below it as if the check had passed.
[[noreturn]] void Fail(std::size_t index, const std::string& reason) {
  throw std::runtime_error("art[" + std::to_string(index) + "]: " + reason);
}

// Takes exactly `count` numbers, or `count` and upwards with at_least. Whole numbers and fractions
// are both accepted; one entry of another kind fails the whole list.
std::vector<float> Numbers(const json& v, std::size_t index, const char* key, std::size_t count,
                           bool at_least) {
  const std::string want = std::string("\"") + key + "\" needs " + (at_least ? "at least " : "") +
                           std::to_string(count) + " numbers";
  if (!v.is_array() || (at_least ? v.size() < count : v.size() != count))
    Fail(index, want + ", got " + v.dump());
  std::vector<float> out;
  for (const json& n : v) {
    if (!n.is_number()) Fail(index, want + ", got " + v.dump());
    out.push_back(n.get<float>());
  }
  return out;
}

// A missing key reads as 0, which for a radius means square corners and for an outline a filled
// shape.
float NonNegative(const json& layer, const char* key, std::size_t index) {
  auto it = layer.find(key);
  if (it == layer.end()) return 0;
  if (!it->is_number() || it->get<double>() < 0)
    Fail(index, std::string("\"") + key + "\" needs a number of at least 0, got " + it->dump());
  return it->get<float>();
}

// Finds the one shape key, reads what that shape takes while noting the keys it may have, and
// lastly refuses any other key, so a misspelt option is an error and not silently ignored.
PixelArt::Layer ReadLayer(const json& layer, std::size_t index) {
  if (!layer.is_object()) Fail(index, "a layer is an object, got " + layer.dump());
  PixelArt::Layer out;
  const ShapeWord* word = nullptr;
  // Runs through the whole table instead of stopping at the first match, so that a layer with two
  // shapes is caught.
  for (const ShapeWord& w : kShapeWords)
    if (layer.contains(w.key)) {
      if (word)
        Fail(index,
             "a layer has one shape, got \"" + std::string(word->key) + "\" and \"" + w.key + "\"");
      word = &w;
    }
  if (!word)
    Fail(index,
         "a layer needs one of \"fill\", \"gradient\", \"rect\", \"circle\", \"line\", "
         "\"polygon\", \"checker\", \"noise\", \"radial\"");
  out.shape = word->shape;
  // Each further key a case reads must be added to this list, or the loop at the end rejects
  // layers that use it.
  std::vector<std::string> allowed = {word->key};
  const json& value = layer[word->key];
  const std::string what = "art[" + std::to_string(index) + "]";
  switch (out.shape) {
    case Shape::kFill:
      out.color = render_declaration::ReadColor(value, what + " \"fill\"");
      break;
    case Shape::kGradient:
      if (!value.is_array() || value.size() != 2)
        Fail(index, "\"gradient\" needs [top colour, bottom colour], got " + value.dump());
      out.color = render_declaration::ReadColor(value[0], what + " gradient top");
      out.second = render_declaration::ReadColor(value[1], what + " gradient bottom");
      break;
    case Shape::kRect:
    case Shape::kCircle:
    case Shape::kLine:
    case Shape::kPolygon: {
      const bool polygon = out.shape == Shape::kPolygon;
      // Three points make the smallest polygon, hence 6 as a minimum; for the others the count is
      // exact.
      const std::size_t count = out.shape == Shape::kCircle ? 3 : polygon ? 6 : 4;
      out.numbers = Numbers(value, index, word->key, count, polygon);
      // Seven numbers pass the minimum but leave half a point, which InsidePolygon would drop, as
      // it reads in pairs.
      if (polygon && out.numbers.size() % 2 != 0)
        Fail(index, "\"polygon\" needs pairs of numbers, got " + value.dump());
      auto color = layer.find("color");
      if (color == layer.end()) Fail(index, std::string("a ") + word->key + " needs \"color\"");
      out.color = render_declaration::ReadColor(*color, what + " \"color\"");
      allowed.push_back("color");
      if (out.shape == Shape::kRect) {
        out.radius = NonNegative(layer, "radius", index);
        allowed.push_back("radius");
      }
      if (out.shape == Shape::kRect || out.shape == Shape::kCircle) {
        out.outline = NonNegative(layer, "outline", index);
        allowed.push_back("outline");
      }
      if (out.shape == Shape::kLine) {
        // A line keeps its width in outline. The key is looked for first because NonNegative would
        // give 0 for a missing one, where a line wants 1.
        out.outline = layer.contains("width") ? NonNegative(layer, "width", index) : 1;
        allowed.push_back("width");
      }
      break;
    }
    case Shape::kChecker: {
      // LayerAt cuts the size down to a whole number and divides by it, so 2.5 acts as 2, and
      // anything below 1 would become a division by zero.
      if (!value.is_number() || value.get<double>() < 1)
        Fail(index, "\"checker\" needs a cell size of at least 1 pixel, got " + value.dump());
      out.numbers = {value.get<float>()};
      auto colors = layer.find("colors");
      if (colors == layer.end() || !colors->is_array() || colors->size() != 2)
        Fail(index, "a checker needs \"colors\": [A, B]");
      out.color = render_declaration::ReadColor((*colors)[0], what + " checker colour");
      out.second = render_declaration::ReadColor((*colors)[1], what + " checker colour");
      allowed.push_back("colors");
      break;
    }
    case Shape::kRadial: {
      out.numbers = Numbers(value, index, word->key, 3, false);
      // The radius is a divisor in LayerAt. It is tested after becoming a float, so a value too
      // small for a float, now 0, is refused too.
      if (!(out.numbers[2] > 0))
        Fail(index, "\"radial\" needs a radius above 0, got " + value.dump());
      auto colors = layer.find("colors");
      if (colors == layer.end() || !colors->is_array() || colors->size() != 2)
        Fail(index, "a radial layer needs \"colors\": [INNER, OUTER]");
      out.color = render_declaration::ReadColor((*colors)[0], what + " radial inner colour");
      out.second = render_declaration::ReadColor((*colors)[1], what + " radial outer colour");
      // Here radius holds the exponent of the falloff, not a length; 1 is a straight blend.
      out.radius = 1;
      if (auto power = layer.find("power"); power != layer.end()) {
        if (!power->is_number() || !(power->get<double>() > 0) || power->get<double>() > 16)
          Fail(index, "\"power\" needs a number above 0 and at most 16, got " + power->dump());
        out.radius = power->get<float>();
      }
      allowed.push_back("colors");
      allowed.push_back("power");
      break;
    }
    case Shape::kNoise: {
      if (!value.is_number() || value.get<double>() < 0 || value.get<double>() > 1)
        Fail(index, "\"noise\" needs an amount of 0 to 1, got " + value.dump());
      out.numbers = {value.get<float>()};
      if (auto seed = layer.find("seed"); seed != layer.end()) {
        // Refuses negative numbers and also anything written with a fraction, even 1.0.
        if (!seed->is_number_unsigned()) Fail(index, "\"seed\" needs a whole number of at least 0");
        out.seed = seed->get<std::uint32_t>();
      }
      allowed.push_back("seed");
      break;
    }
  }
  for (auto it = layer.begin(); it != layer.end(); ++it)
    if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
      Fail(index, std::string("a ") + word->key + " layer has no \"" + it.key() + "\"");
  return out;
}

// Mixes the bits so that neighbouring pixels get unrelated values. It depends on nothing but its
// input, so a picture's grain is the same at every painting; changing a constant changes all
// noise.
std::uint32_t Hash(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return x;
}

// Coverage of a pixel by a shape whose signed distance (negative inside) is d.
float Cover(float d) {
  // An edge through the pixel's centre (d = 0) covers half of it; d = -0.5 covers it fully and d =
  // 0.5 not at all.
  return std::clamp(0.5f - d, 0.0f, 1.0f);
}

// Measures from the rectangle's centre, folding all four corners into one. For [0, 0, 10, 6]
// without rounding, the point (12, 3) gives q = (2, -3) and a distance of 2, while the centre
// gives q = (-5, -3) and -3.
float RoundRectDistance(glm::vec2 p, const PixelArt::Layer& l) {
  const glm::vec2 half(l.numbers[2] / 2, l.numbers[3] / 2);
  const glm::vec2 centre(l.numbers[0] + half.x, l.numbers[1] + half.y);
  // Corners cannot be rounder than half the shorter side: a 10 by 6 rectangle with radius 8 uses
  // 3.
  const float r = std::min({l.radius, half.x, half.y});
  const glm::vec2 q = glm::abs(p - centre) - half + glm::vec2(r);
  return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // Clamping t to the segment gives a line its round ends. When both ends coincide, t stays 0 and
  // the distance is to that point, with no division by zero.
  const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

// Counts the edges crossed by a ray going right from p; an odd count is inside, so doubly covered
// areas of a self-crossing polygon are holes.
bool InsidePolygon(glm::vec2 p, const std::vector<float>& n) {
  bool inside = false;
  const std::size_t count = n.size() / 2;
  for (std::size_t i = 0, j = count - 1; i < count; j = i++) {
    const glm::vec2 a(n[2 * i], n[2 * i + 1]), b(n[2 * j], n[2 * j + 1]);
    // The first test skips level edges, so b.y - a.y is never 0 in the division, and counts a
    // corner exactly at p's height consistently for the two edges that share it.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

// The layer's colour at pixel centre p and how much of it covers the pixel.
glm::vec4 LayerAt(const PixelArt::Layer& l, glm::vec2 p, glm::ivec2 size) {
  // Turns a filled shape's distance into that of a band lying inside its edge. With outline 4, d =
  // 0 and d = -4 both give 0, the band's two edges, and d = -2 gives -2, its middle.
  auto ring = [&](float d) {
    return l.outline > 0 ? std::abs(d + l.outline / 2) - l.outline / 2 : d;
  };
  switch (l.shape) {
    case Shape::kFill:
      return l.color;
    case Shape::kGradient:
      // Taking off the half pixel gives the row number, so the first row is exactly the top colour
      // and the last exactly the bottom one. A picture one row high takes the top colour.
      return glm::mix(l.color, l.second,
                      size.y > 1 ? (p.y - 0.5f) / static_cast<float>(size.y - 1) : 0.0f);
    case Shape::kRect:
      return glm::vec4(glm::vec3(l.color), l.color.a * Cover(ring(RoundRectDistance(p, l))));
    case Shape::kCircle: {
      const float d = glm::length(p - glm::vec2(l.numbers[0], l.numbers[1])) - l.numbers[2];
      return glm::vec4(glm::vec3(l.color), l.color.a * Cover(ring(d)));
    }
    case Shape::kLine: {
      const float d =
          SegmentDistance(p, {l.numbers[0], l.numbers[1]}, {l.numbers[2], l.numbers[3]}) -
          l.outline / 2;
      return glm::vec4(glm::vec3(l.color), l.color.a * Cover(d));
    }
    case Shape::kPolygon: {
      int hits = 0;
      // A polygon has no distance to smooth by, so 16 points spread over the pixel are tested; 8
      // inside give half the alpha.
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
          hits += InsidePolygon(p + glm::vec2((sx - 1.5f) / 4, (sy - 1.5f) / 4), l.numbers);
      return glm::vec4(glm::vec3(l.color), l.color.a * static_cast<float>(hits) / 16);
    }
    case Shape::kChecker: {
      const int cell = static_cast<int>(l.numbers[0]);
      const int cx = static_cast<int>(p.x) / cell, cy = static_cast<int>(p.y) / cell;
      // With cells of 8, pixel (9, 3) lies in cell (1, 0), an odd sum, and takes the second
      // colour; (9, 9) lies in (1, 1) and takes the first.
      return (cx + cy) % 2 == 0 ? l.color : l.second;
    }
    case Shape::kRadial: {
      const float d = glm::length(p - glm::vec2(l.numbers[0], l.numbers[1])) / l.numbers[2];
      // Halfway to the rim with power 2 the blend is 0.25, still three quarters the inner colour.
      // The clamp holds everything past the rim at the outer one. Alpha is blended along with the
      // colour.
      return glm::mix(l.color, l.second, std::pow(std::clamp(d, 0.0f, 1.0f), l.radius));
    }
    case Shape::kNoise:
      return {};  // painted apart: it changes what is there
  }
  return {};
}

}  // namespace

PixelArt PixelArt::FromJson(const json& layers) {
  if (!layers.is_array() || layers.empty())
    throw std::runtime_error("\"art\" is a list of layers, got " + layers.dump());
  PixelArt art;
  for (std::size_t i = 0; i < layers.size(); ++i) art.layers_.push_back(ReadLayer(layers[i], i));
  return art;
}

// Starts from a fully transparent picture. Neither side of `size` may be negative, as both are
// cast to unsigned for the pixel count.
std::vector<std::uint8_t> PixelArt::Paint(glm::ivec2 size) const {
  std::vector<glm::vec4> pixels(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y),
                                glm::vec4(0));
  for (const Layer& l : layers_) {
    for (int y = 0; y < size.y; ++y)
      for (int x = 0; x < size.x; ++x) {
        glm::vec4& dst = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) +
                                static_cast<std::size_t>(x)];
        if (l.shape == Shape::kNoise) {
          const std::uint32_t h =
              Hash(static_cast<std::uint32_t>(x) * 73856093u ^
                   static_cast<std::uint32_t>(y) * 19349663u ^ l.seed * 83492791u);
          // The low 16 bits become a number from -1 to 1, scaled by the amount: 0.2 multiplies
          // brightness by 0.8 to 1.2. All three channels share the factor, and black stays black.
          // Only layers listed before the noise are affected.
          const float grain = (static_cast<float>(h & 0xFFFF) / 65535.0f * 2 - 1) * l.numbers[0];
          dst = glm::vec4(glm::clamp(glm::vec3(dst) * (1 + grain), 0.0f, 1.0f), dst.a);
          continue;
        }
        const glm::vec4 src =
            LayerAt(l, glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), size);
        if (src.a <= 0) continue;
        // Source over destination, on straight (not premultiplied) colours.
        const float a = src.a + dst.a * (1 - src.a);
        // Dividing by the joint alpha keeps colours straight: half-opaque white over an empty
        // pixel stays white at alpha 0.5, and over opaque black becomes mid grey at alpha 1.
        const glm::vec3 rgb =
            a > 0 ? (glm::vec3(src) * src.a + glm::vec3(dst) * dst.a * (1 - src.a)) / a
                  : glm::vec3(0);
        dst = glm::vec4(rgb, a);
      }
  }
  // Rounding to bytes waits until all layers are blended, so its error does not build up from
  // layer to layer.
  std::vector<std::uint8_t> out(pixels.size() * 4);
  for (std::size_t i = 0; i < pixels.size(); ++i)
    for (int c = 0; c < 4; ++c)
      out[i * 4 + static_cast<std::size_t>(c)] =
          static_cast<std::uint8_t>(std::lround(std::clamp(pixels[i][c], 0.0f, 1.0f) * 255));
  return out;
}

}  // namespace sl
