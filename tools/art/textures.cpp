// The surface textures: each one a tiling square painted from periodic
// noise and patterns. Colours are sRGB. Where a material tints a texture
// (fabric, painted metal, plaster, leaves) it is kept light and near grey so
// the tint shows as itself.

#include <cmath>

#include "assets.h"
#include "texture.h"

namespace art {

namespace {

constexpr float kTau = 6.2831853f;

vec3 Mix(vec3 a, vec3 b, float t) { return a + (b - a) * t; }

Image Concrete() {
  Image im(512, 512);
  im.Paint([](vec2 uv) {
    const float big = Fbm(uv, 4, 4, 11);
    const float grit = ValueNoise(uv, 256, 12);
    const float pits = Cells(uv, 48, 13);
    float v = 0.50f + 0.16f * (big - 0.5f) + 0.08f * (grit - 0.5f);
    if (pits < 0.12f) v -= 0.10f * (1 - pits / 0.12f);
    // Faint formwork seams every half side, as cast concrete has.
    const float seam = std::min(std::abs(uv.y - 0.5f), std::min(uv.y, 1 - uv.y));
    v -= 0.05f * (1 - Smooth(0.0f, 0.004f, seam));
    return vec3(v, v * 0.99f, v * 0.96f);
  });
  return im;
}

Image PaintedMetal() {
  Image im(256, 256);
  im.Paint([](vec2 uv) {
    const float n = Fbm(uv, 4, 3, 21);
    const float chips = Fbm(uv, 8, 3, 22);
    vec3 c = vec3(0.82f) + vec3(0.06f) * (n - 0.5f);
    // Chipped paint shows dark primer and steel.
    if (chips > 0.74f) c = Mix(c, vec3(0.36f, 0.35f, 0.34f), Smooth(0.74f, 0.78f, chips));
    // Fine vertical streaks of weathering.
    const float streak = ValueNoise(uv, {64, 8}, 23);
    c *= 0.96f + 0.05f * streak;
    return c;
  });
  return im;
}

Image Rust() {
  Image im(256, 256);
  im.Paint([](vec2 uv) {
    const float n = Fbm(uv, 4, 5, 31);
    const float spots = Cells(uv, 16, 32);
    vec3 c = Ramp(n, {{0.0f, Hex(0x3b1c0e)}, {0.45f, Hex(0x7a3a17)}, {0.7f, Hex(0xa5582a)},
                      {1.0f, Hex(0xc98a4b)}});
    c *= 0.8f + 0.4f * Smooth(0.0f, 0.5f, spots);
    return c;
  });
  return im;
}

Image Wood() {
  Image im(256, 256);
  im.Paint([](vec2 uv) {
    // Grain along v: rings bent by noise.
    const float warp = Fbm(uv, 2, 3, 41);
    const float rings = 0.5f + 0.5f * std::sin(kTau * (uv.x * 9.0f + warp * 2.0f));
    const float fine = ValueNoise(uv, {128, 8}, 42);
    vec3 c = Ramp(rings * 0.7f + fine * 0.3f,
                  {{0.0f, Hex(0x5a3a1e)}, {0.6f, Hex(0x8a5f36)}, {1.0f, Hex(0xa77a4a)}});
    return c;
  });
  return im;
}

Image Planks() {
  Image im(512, 512);
  im.Paint([](vec2 uv) {
    // Boards run along u, four to the side, their ends staggered.
    const Brick b = Bricks(uv, 2, 8, 0.37f);
    const float shade = Hash(b.id, 3, 51);
    const float grain = 0.5f + 0.5f * std::sin(kTau * (uv.y * 64 + 3 * Fbm(uv, 2, 3, 52) +
                                                         shade * 5));
    const float fine = ValueNoise(uv, {16, 256}, 53);
    vec3 c = Ramp(0.6f * grain + 0.4f * fine,
                  {{0.0f, Hex(0x6b4a2b)}, {0.5f, Hex(0x8f6a40)}, {1.0f, Hex(0xaa8452)}});
    c *= 0.82f + 0.3f * shade;
    // Gaps between boards and the nails at their ends.
    c *= 0.35f + 0.65f * Smooth(0.0f, 0.003f, b.edge);
    const vec2 nail(std::min(b.in.x, 1 - b.in.x) * 2.0f, std::abs(b.in.y - 0.5f) / 8.0f);
    if (glm::length(vec2(nail.x * 0.5f, nail.y)) < 0.012f) c = vec3(0.25f, 0.24f, 0.23f);
    return c;
  });
  return im;
}

Image Grass() {
  Image im(512, 512);
  im.Paint([](vec2 uv) {
    const float patches = Fbm(uv, 4, 3, 61);
    const float blades = ValueNoise(uv, {256, 64}, 62);
    const float blades2 = ValueNoise(uv + vec2(0.3f, 0), {64, 256}, 63);
    vec3 c = Ramp(patches, {{0.0f, Hex(0x3d5a1f)}, {0.5f, Hex(0x557a2a)}, {1.0f, Hex(0x7a8f3a)}});
    c *= 0.75f + 0.35f * std::max(blades, blades2);
    // Dry tips in places.
    const float dry = Fbm(uv, 8, 2, 64);
    c = Mix(c, Hex(0x9c9a5a), 0.35f * Smooth(0.62f, 0.8f, dry) * blades);
    return c;
  });
  return im;
}

Image Earth() {
  Image im(256, 256);
  im.Paint([](vec2 uv) {
    const float n = Fbm(uv, 4, 5, 71);
    const float pebbles = Cells(uv, 24, 72);
    vec3 c = Ramp(n, {{0.0f, Hex(0x3e2c1c)}, {0.5f, Hex(0x5e4630)}, {1.0f, Hex(0x7d6446)}});
    if (pebbles < 0.25f) {
      const float g = 0.45f + 0.25f * Hash(static_cast<int>(uv.x * 24), static_cast<int>(uv.y * 24), 73);
      c = Mix(c, vec3(g, g * 0.95f, g * 0.9f), Smooth(0.25f, 0.18f, pebbles));
    }
    return c;
  });
  return im;
}

Image RockTex() {
  Image im(512, 512);
  im.Paint([](vec2 uv) {
    // Weathered stone: broad tone, strata bent by noise, and dark cracks
    // where ridged noise folds.
    const float n = Fbm(uv, 4, 5, 81);
    const float strata = 0.5f + 0.5f * std::sin(kTau * (uv.y * 6 + 1.5f * Fbm(uv, 2, 3, 85)));
    const float ridge = 1 - std::abs(2 * Fbm(uv, 4, 3, 82) - 1);
    const float mask = Smooth(0.45f, 0.6f, Fbm(uv, 3, 2, 83));
    const float grit = ValueNoise(uv, 256, 86);
    float v = 0.36f + 0.3f * n + 0.06f * strata + 0.06f * (grit - 0.5f);
    v *= 1 - 0.4f * mask * Smooth(0.955f, 0.99f, ridge);
    const float lichen = Fbm(uv, 8, 3, 84);
    vec3 c(v, v * 0.97f, v * 0.92f);
    c = Mix(c, Hex(0x6d7048), 0.45f * Smooth(0.64f, 0.78f, lichen));
    return c;
  });
  return im;
}

Image Bark() {
  Image im(256, 256);
  im.Paint([](vec2 uv) {
    // Ridges run up the trunk (v).
    const float warp = Fbm(vec2(uv.x, uv.y), 2, 3, 91);
    const float ridges = std::abs(std::sin(kTau * (uv.x * 8 + warp * 1.5f)));
    const float cracks = ValueNoise(uv, {64, 16}, 92);
    const float v = 0.35f * ridges + 0.65f * cracks;
    return Ramp(v, {{0.0f, Hex(0x2a1d14)}, {0.5f, Hex(0x4f3a2a)}, {1.0f, Hex(0x756050)}});
  });
  return im;
}

Image Leaves() {
  Image im(256, 256);
  im.Paint([](vec2 uv) {
    // Clumps of leaves: cells read as overlapping leaves, dark in the gaps.
    const float a = Cells(uv, 10, 101), b = Cells(uv + vec2(0.05f, 0.03f), 16, 102);
    const float shade = Fbm(uv, 4, 3, 103);
    const float leaf = 1 - std::min(a, b);
    vec3 c = Ramp(leaf * 0.7f + shade * 0.3f,
                  {{0.0f, Hex(0x18300f)}, {0.45f, Hex(0x2f5a1c)}, {0.8f, Hex(0x4f8a2a)},
                   {1.0f, Hex(0x7aa83c)}});
    return c;
  });
  return im;
}

Image Tiles() {
  Image im(512, 512);
  im.Paint([](vec2 uv) {
    // Pool tiles: an 8 x 8 grid of small squares with white grout.
    const Brick b = Bricks(uv, 8, 8, 0);
    const float shade = Hash(b.id, 5, 111);
    vec3 c = Mix(Hex(0x4aa8d8), Hex(0x7cc8ea), shade);
    c *= 0.96f + 0.08f * ValueNoise(uv, 64, 112);
    // A glaze highlight towards one corner of each tile.
    c += vec3(0.06f) * Smooth(0.6f, 1.0f, 1 - glm::length(b.in - vec2(0.3f, 0.7f)));
    const float grout = Smooth(0.0015f, 0.004f, b.edge);
    return Mix(Hex(0xe4ecef), c, grout);
  });
  return im;
}

Image Water() {
  Image im(256, 256);
  im.Paint([](vec2 uv) {
    const float a = PerlinNoise(uv, 6, 121), b = PerlinNoise(uv + vec2(0.37f, 0.11f), 9, 122);
    const float caustic = 1 - std::min(1.0f, 6 * std::abs(a - b));
    vec3 c = Mix(Hex(0x1f6d99), Hex(0x2d8fbf), Fbm(uv, 3, 3, 123));
    c += vec3(0.25f, 0.3f, 0.3f) * caustic * caustic;
    return c;
  });
  return im;
}

Image Fabric() {
  Image im(256, 256);
  im.Paint([](vec2 uv) {
    // A tight weave, and a faint three-tone camouflage the uniform colour
    // tints.
    const float wx = 0.5f + 0.5f * std::sin(kTau * uv.x * 128);
    const float wy = 0.5f + 0.5f * std::sin(kTau * uv.y * 128);
    const bool over = (static_cast<int>(uv.x * 64) + static_cast<int>(uv.y * 64)) % 2 == 0;
    const float weave = over ? wx : wy;
    const float camo1 = Fbm(uv, 3, 3, 131), camo2 = Fbm(uv, 3, 3, 132);
    float v = 0.78f;
    if (camo1 > 0.56f) v = 0.62f;
    if (camo2 > 0.6f) v = 0.9f;
    v *= 0.92f + 0.1f * weave;
    v *= 0.97f + 0.06f * ValueNoise(uv, 32, 133);
    return vec3(v);
  });
  return im;
}

Image Asphalt() {
  Image im(512, 512);
  im.Paint([](vec2 uv) {
    const float n = Fbm(uv, 4, 3, 141);
    const float grit = ValueNoise(uv, 512, 142);
    const float stones = Cells(uv, 96, 143);
    float v = 0.20f + 0.05f * n + 0.06f * (grit - 0.5f);
    if (stones < 0.2f) v += 0.08f * Hash(static_cast<int>(uv.x * 96), static_cast<int>(uv.y * 96), 144);
    return vec3(v, v, v * 1.03f);
  });
  return im;
}

Image BrickTex() {
  Image im(512, 512);
  im.Paint([](vec2 uv) {
    // A running bond: 4 bricks across, 16 courses up the side (a texture a
    // metre wide: 25 cm bricks in 6.25 cm courses).
    const Brick b = Bricks(uv, 4, 16, 0.5f);
    const float shade = Hash(b.id, 9, 151);
    vec3 c = Ramp(shade, {{0.0f, Hex(0x7a3424)}, {0.5f, Hex(0x9a4a32)}, {1.0f, Hex(0xb2664a)}});
    c *= 0.85f + 0.3f * Fbm(uv, 16, 3, 152);
    const float mortar = Smooth(0.002f, 0.005f, b.edge);
    const vec3 m = vec3(0.68f, 0.65f, 0.6f) * (0.9f + 0.2f * ValueNoise(uv, 128, 153));
    return Mix(m, c, mortar);
  });
  return im;
}

Image Plaster() {
  Image im(256, 256);
  im.Paint([](vec2 uv) {
    const float n = Fbm(uv, 4, 5, 161);
    const float bumps = ValueNoise(uv, 128, 162);
    const float v = 0.84f + 0.08f * (n - 0.5f) + 0.04f * (bumps - 0.5f);
    return vec3(v, v * 0.98f, v * 0.94f);
  });
  return im;
}

Image MetalDark() {
  Image im(256, 256);
  im.Paint([](vec2 uv) {
    // Brushed along u, worn lighter in patches.
    const float brush = ValueNoise(uv, {8, 256}, 171);
    const float wear = Fbm(uv, 4, 3, 172);
    float v = 0.20f + 0.05f * brush + 0.08f * Smooth(0.6f, 0.85f, wear);
    return vec3(v * 0.96f, v, v * 1.05f);
  });
  return im;
}

Image Hazard() {
  Image im(256, 256);
  im.Paint([](vec2 uv) {
    // Diagonal stripes, four pairs over the side, so they wrap both ways.
    const float s = std::fmod((uv.x + uv.y) * 4.0f, 1.0f);
    const float edge = std::min(std::abs(s - 0.5f), std::min(s, 1 - s));
    vec3 c = s < 0.5f ? Hex(0xe8b81c) : Hex(0x1c1c1a);
    c = Mix(c * 0.85f, c, Smooth(0.0f, 0.01f, edge));
    const float wear = Fbm(uv, 8, 3, 181);
    c = Mix(c, vec3(0.45f, 0.42f, 0.38f), 0.7f * Smooth(0.7f, 0.8f, wear));
    return c;
  });
  return im;
}

}  // namespace

std::vector<TextureAsset> Textures() {
  return {
      {"concrete", Concrete},   {"painted_metal", PaintedMetal}, {"rust", Rust},
      {"wood", Wood},           {"planks", Planks},              {"grass", Grass},
      {"earth", Earth},         {"rock", RockTex},               {"bark", Bark},
      {"leaves", Leaves},       {"tiles", Tiles},                {"water", Water},
      {"fabric", Fabric},       {"asphalt", Asphalt},            {"brick", BrickTex},
      {"plaster", Plaster},     {"metal_dark", MetalDark},       {"hazard", Hazard},
  };
}

}  // namespace art
