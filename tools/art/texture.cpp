/*
 * Builds procedural texture values from repeatable hashes and writes finished images as 8-bit PNG.
 * The noise functions scale uv to a grid, hash the grid points around it with no state kept
 * between calls, and combine the results. Grid indices are wrapped, so the noise repeats without a
 * seam when uv passes 1.
 */
#include "texture.h"

#include <cmath>
#include <stdexcept>

#include <stb_image_write.h>

namespace art {

std::uint64_t Random::Next() {
  std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Keeps 24 bits, as many as a float holds exactly, so the result stays below 1.
float Random::Uniform() { return static_cast<float>(Next() >> 40) / static_cast<float>(1 << 24); }

float Hash(int x, int y, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8DA6B343u ^
                    static_cast<std::uint32_t>(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
  h ^= h >> 13;
  h *= 0x5BD1E995u;
  h ^= h >> 15;
  h *= 0x27D4EB2Fu;
  h ^= h >> 16;
  return static_cast<float>(h >> 8) / static_cast<float>(1 << 24);
}

namespace {
// Plain % keeps the sign: for -1 and 8 it gives -1, and adding n before the second % makes that 7.
int Wrap(int i, int n) { return ((i % n) + n) % n; }
// Slope and curvature are zero at 0 and 1, so neighbouring cells join smoothly.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
}  // namespace

float ValueNoise(vec2 uv, glm::ivec2 cells, std::uint32_t seed) {
  const vec2 p = uv * vec2(cells);
  const int x0 = static_cast<int>(std::floor(p.x)), y0 = static_cast<int>(std::floor(p.y));
  const float fx = Fade(p.x - static_cast<float>(x0)), fy = Fade(p.y - static_cast<float>(y0));
  auto v = [&](int x, int y) { return Hash(Wrap(x, cells.x), Wrap(y, cells.y), seed); };
  const float a = v(x0, y0), b = v(x0 + 1, y0), c = v(x0, y0 + 1), d = v(x0 + 1, y0 + 1);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

float PerlinNoise(vec2 uv, int cells, std::uint32_t seed) {
  const vec2 p = uv * static_cast<float>(cells);
  const int x0 = static_cast<int>(std::floor(p.x)), y0 = static_cast<int>(std::floor(p.y));
  const float fx = p.x - static_cast<float>(x0), fy = p.y - static_cast<float>(y0);
  auto grad = [&](int x, int y, float dx, float dy) {
    const float a = Hash(Wrap(x, cells), Wrap(y, cells), seed) * 6.2831853f;
    return std::cos(a) * dx + std::sin(a) * dy;
  };
  const float n00 = grad(x0, y0, fx, fy), n10 = grad(x0 + 1, y0, fx - 1, fy);
  const float n01 = grad(x0, y0 + 1, fx, fy - 1), n11 = grad(x0 + 1, y0 + 1, fx - 1, fy - 1);
  const float u = Fade(fx), v = Fade(fy);
  const float nx0 = n00 + (n10 - n00) * u, nx1 = n01 + (n11 - n01) * u;
  // At a cell's centre four gradients pointing inwards give 0.707, which maps to 0.995; grid
  // points themselves come out at 0.5.
  return glm::clamp(0.5f + 0.7f * (nx0 + (nx1 - nx0) * v), 0.0f, 1.0f);
}

float Fbm(vec2 uv, int cells, int octaves, std::uint32_t seed, float gain) {
  float sum = 0, amp = 1, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    // Doubling a whole cell count keeps each octave tiling, and the seed step gives it a different
    // pattern.
    sum += amp * PerlinNoise(uv, cells << o, seed + static_cast<std::uint32_t>(o) * 101u);
    norm += amp;
    amp *= gain;
  }
  // Dividing by the summed amplitudes (1.75 for three octaves at gain 0.5) keeps the range 0 to 1;
  // octaves must be at least 1.
  return sum / norm;
}

float Cells(vec2 uv, int cells, std::uint32_t seed) {
  const vec2 p = uv * static_cast<float>(cells);
  const int cx = static_cast<int>(std::floor(p.x)), cy = static_cast<int>(std::floor(p.y));
  float best = 10;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int x = cx + dx, y = cy + dy;
      // Only the hash input is wrapped, not the position, so distances stay right across the
      // tile's border.
      const vec2 q(static_cast<float>(x) + Hash(Wrap(x, cells), Wrap(y, cells), seed),
                   static_cast<float>(y) + Hash(Wrap(x, cells), Wrap(y, cells), seed + 7u));
      best = std::min(best, glm::length(q - p));
    }
  return std::min(best, 1.0f);
}

void Image::Save(const std::filesystem::path& path) const {
  // A power of two shares no bits with the number below it: 256 & 255 is 0, while 300 & 299 is
  // 296.
  if ((w & (w - 1)) || (h & (h - 1)) || w > 1024 || h > 1024)
    throw std::runtime_error(path.string() + ": a texture's sides are powers of two, 1024 at most");
  std::vector<unsigned char> bytes(size_t(w) * size_t(h) * 3);
  for (std::size_t i = 0; i < px.size(); ++i)
    for (int c = 0; c < 3; ++c)
      bytes[i * 3 + size_t(c)] = static_cast<unsigned char>(
          std::lround(glm::clamp(px[i][c], 0.0f, 1.0f) * 255.0f));
  if (!stbi_write_png(path.string().c_str(), w, h, 3, bytes.data(), w * 3))
    throw std::runtime_error("cannot write " + path.string());
}

vec3 Ramp(float t, std::initializer_list<std::pair<float, vec3>> stops) {
  const auto* prev = stops.begin();
  if (t <= prev->first) return prev->second;
  for (const auto* s = stops.begin() + 1; s != stops.end(); ++s) {
    if (t <= s->first) {
      // The lower bound avoids dividing by zero when two stops coincide; stops must be in rising
      // order.
      const float x = (t - prev->first) / std::max(1e-6f, s->first - prev->first);
      return prev->second + (s->second - prev->second) * x;
    }
    prev = s;
  }
  return prev->second;
}

vec3 Hex(std::uint32_t rgb) {
  return vec3(static_cast<float>((rgb >> 16) & 255), static_cast<float>((rgb >> 8) & 255),
              static_cast<float>(rgb & 255)) /
         255.0f;
}

Brick Bricks(vec2 uv, int columns, int rows, float offset_per_row) {
  Brick b;
  const float fy = uv.y * static_cast<float>(rows);
  const int row = static_cast<int>(std::floor(fy));
  const float fx = uv.x * static_cast<float>(columns) + offset_per_row * static_cast<float>(row);
  const int col = static_cast<int>(std::floor(fx));
  b.in = vec2(fx - static_cast<float>(col), fy - static_cast<float>(row));
  // Wrapping gives a brick cut by the left and right borders the same id on both sides.
  b.id = Wrap(col, columns) * 131 + Wrap(row, rows) * 17 + 1;
  // Dividing by the counts returns to uv units, so a joint drawn from edge is equally wide along a
  // brick's long and short sides.
  const float ex = std::min(b.in.x, 1 - b.in.x) / static_cast<float>(columns);
  const float ey = std::min(b.in.y, 1 - b.in.y) / static_cast<float>(rows);
  b.edge = std::min(ex, ey);
  return b;
}

float Smooth(float a, float b, float x) {
  // a and b must differ; a above b gives a falling step: with a = 1 and b = 0, x = 0.25 yields
  // about 0.84.
  const float t = glm::clamp((x - a) / (b - a), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

}  // namespace art
