#pragma once
// The tiling texture painter: images whose left edge meets their right and
// whose top meets their bottom. Every pattern is periodic over the image
// (noise on a lattice that wraps, bricks and planks whose rows divide the
// side; noise stretched one way has more cells across than up), so a texture repeats without a seam. Same seed, same pixels.

#include <cstdint>
#include <filesystem>
#include <vector>

#include <glm/glm.hpp>

namespace art {

using glm::vec2;
using glm::vec3;

// A small random number generator of our own (splitmix64): the same
// sequence on every machine and every run.
class Random {
 public:
  explicit Random(std::uint64_t seed) : s_(seed) {}
  std::uint64_t Next();
  float Uniform();                 // [0, 1)
  float Range(float a, float b) { return a + (b - a) * Uniform(); }
  int Int(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

 private:
  std::uint64_t s_;
};

// A hash of lattice coordinates and a seed to [0, 1).
float Hash(int x, int y, std::uint32_t seed);

// Noise over the unit square (u, v in [0, 1) tile), `cells` lattice cells a
// side, so it repeats exactly once over the square. Values in [0, 1].
float ValueNoise(vec2 uv, glm::ivec2 cells, std::uint32_t seed);
inline float ValueNoise(vec2 uv, int cells, std::uint32_t seed) {
  return ValueNoise(uv, glm::ivec2(cells), seed);
}
// Gradient noise, values about [0, 1] around 0.5.
float PerlinNoise(vec2 uv, int cells, std::uint32_t seed);
// Octaves of gradient noise from `cells` up, each twice as fine and `gain`
// as strong; [0, 1].
float Fbm(vec2 uv, int cells, int octaves, std::uint32_t seed, float gain = 0.5f);
// Cellular (Worley) distance to the nearest of one random point per cell,
// periodic; about [0, 1].
float Cells(vec2 uv, int cells, std::uint32_t seed);

struct Image {
  int w = 0, h = 0;
  std::vector<vec3> px;  // sRGB colour, 0..1, rows from the top
  Image(int width, int height) : w(width), h(height), px(size_t(width) * size_t(height), vec3(0)) {}
  vec3& at(int x, int y) { return px[size_t(((y % h) + h) % h) * size_t(w) + size_t(((x % w) + w) % w)]; }
  vec3 at(int x, int y) const {
    return px[size_t(((y % h) + h) % h) * size_t(w) + size_t(((x % w) + w) % w)];
  }
  // Paints every pixel from its centre's (u, v) in [0, 1).
  template <typename F>
  void Paint(F f) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        at(x, y) = f(vec2((static_cast<float>(x) + 0.5f) / static_cast<float>(w),
                          (static_cast<float>(y) + 0.5f) / static_cast<float>(h)));
  }
  // Writes an 8-bit RGB PNG.
  void Save(const std::filesystem::path& path) const;
};

// A colour ramp: stops (position in [0, 1], colour), linear between.
vec3 Ramp(float t, std::initializer_list<std::pair<float, vec3>> stops);
vec3 Hex(std::uint32_t rgb);

// A running-bond layout: rows of bricks (or planks, or tiles) over the unit
// square. Returns, for a point, its brick's id, its place inside the brick
// (0..1 each way) and the distance to the nearest joint in units of the
// image side.
struct Brick {
  int id = 0;       // a number per brick, for its own shade
  vec2 in{0};       // 0..1 across and up the brick
  float edge = 0;   // distance to the nearest joint, in image sides
};
Brick Bricks(vec2 uv, int columns, int rows, float offset_per_row);

// Smooth step from a to b.
float Smooth(float a, float b, float x);

}  // namespace art
