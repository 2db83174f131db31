// The props: static models resting on y = 0, centred on x and z, real sizes
// in metres, texture coordinates in metres where a texture tiles. Each is
// its parts, slot by slot.

#include <algorithm>
#include <cmath>

#include "assets.h"
#include "body.h"

namespace art {

namespace {

constexpr float kPi = 3.14159265f;

Material M(const char* name, vec4 c, float rough, float metal, const char* tex) {
  return {name, c, rough, metal, tex};
}
vec4 C(float r, float g, float b, float a = 1) { return {r, g, b, a}; }

Mesh Bx(vec3 size, vec3 at) { return Box(size).Move(at); }
Mesh Bv(vec3 size, vec3 at, float bevel) { return BevelBox(size, bevel).Move(at); }
// A round bar between two points.
Mesh Bar(vec3 a, vec3 b, float r, int seg = 8) { return Limb(a, b, r, r, seg); }

// A wall in the xy plane (x from 0 to width, y from 0 to height, thickness
// along z centred on 0) with rectangular openings (x0, y0, x1, y1): boxes
// round the openings, so the reveals have faces.
Mesh WallWithOpenings(float width, float height, float thick, std::vector<vec4> holes) {
  std::vector<float> xs{0, width};
  for (vec4 h : holes) xs.insert(xs.end(), {h.x, h.z});
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  Mesh m;
  for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
    const float x0 = xs[i], x1 = xs[i + 1];
    if (x1 - x0 < 1e-4f) continue;
    const float cx = (x0 + x1) / 2;
    std::vector<float> ys{0, height};
    for (vec4 h : holes)
      if (cx > h.x && cx < h.z) ys.insert(ys.end(), {h.y, h.w});
    std::sort(ys.begin(), ys.end());
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
      const float y0 = ys[j], y1 = ys[j + 1];
      if (y1 - y0 < 1e-4f) continue;
      bool hole = false;
      for (vec4 h : holes)
        if (cx > h.x && cx < h.z && (y0 + y1) / 2 > h.y && (y0 + y1) / 2 < h.w) hole = true;
      if (!hole) m.Append(Bx({x1 - x0, y1 - y0, thick}, {cx, (y0 + y1) / 2, 0}));
    }
  }
  return m;
}

// Every face its own vertices and its own normal (a faceted look), uv by
// the face's main axis in metres.
Mesh Faceted(const Mesh& in) {
  Mesh m;
  for (std::size_t t = 0; t + 2 < in.idx.size(); t += 3)
    m.FlatTri(in.v[in.idx[t]].p, in.v[in.idx[t + 1]].p, in.v[in.idx[t + 2]].p);
  return m;
}

// A lumpy ball: a sphere pushed in and out by a few seeded waves of its
// direction (coincident seam vertices move alike).
Mesh Lumpy(float radius, int seg, int rings, float amount, std::uint64_t seed) {
  Mesh m = Sphere(1, seg, rings);
  Random rnd(seed);
  struct W {
    vec3 d;
    float f, ph, a;
  };
  std::vector<W> waves;
  for (int i = 0; i < 6; ++i) {
    // One draw a statement: the order of a call's arguments is the
    // compiler's choice, and the bytes must not be.
    vec3 d;
    d.x = rnd.Range(-1, 1);
    d.y = rnd.Range(-1, 1);
    d.z = rnd.Range(-1, 1);
    W w;
    w.d = glm::normalize(d + vec3(1e-3f));
    w.f = rnd.Range(1.5f, 4.0f);
    w.ph = rnd.Range(0, 6.28f);
    w.a = rnd.Range(0.4f, 1.0f);
    waves.push_back(w);
  }
  for (Vertex& v : m.v) {
    float k = 0;
    for (const W& w : waves) k += w.a * std::sin(glm::dot(v.p, w.d) * w.f + w.ph);
    v.p *= radius * (1 + amount * k / 3);
  }
  return Faceted(m);
}

Model Container() {
  Model m("container", {M("Paint", C(0.55f, 0.12f, 0.08f), 0.6f, 0.3f, "painted_metal"),
                        M("Metal", C(0.18f, 0.18f, 0.18f), 0.5f, 0.7f, "metal_dark")});
  const float L = 6.06f, H = 2.59f, W = 2.44f;
  // Corrugated long sides: a wave profile every 0.28 m, 4 cm deep.
  std::vector<vec2> wave;
  const int n = 21;
  const float step = (L - 0.3f) / n;
  for (int i = 0; i < n; ++i) {
    const float x = -L / 2 + 0.15f + step * float(i);
    wave.insert(wave.end(), {{x, 0}, {x + step * 0.2f, 0.04f}, {x + step * 0.7f, 0.04f}, {x + step * 0.9f, 0}});
  }
  wave.push_back({L / 2 - 0.15f, 0});
  wave.push_back({L / 2 - 0.15f, -0.03f});
  wave.push_back({-L / 2 + 0.15f, -0.03f});
  for (int side = 0; side < 2; ++side) {
    // The profile's y is outward: turn it to face +z or -z.
    Mesh s = Extrude(wave, H - 0.3f).Turn({90, 0, 0});
    if (side) s.Turn({0, 180, 0});
    m.Add("Paint", s.Move({0, H / 2, 0}).Move({0, 0, side ? -(W / 2 - 0.04f) : W / 2 - 0.04f}));
  }
  // Front end wall with ridges, back doors with lock bars, the roof.
  m.Add("Paint", Bx({0.06f, H - 0.3f, W - 0.3f}, {-L / 2 + 0.1f, H / 2, 0}));
  for (int i = 0; i < 6; ++i) m.Add("Paint", Bx({0.04f, H - 0.3f, 0.14f}, {-L / 2 + 0.06f, H / 2, -0.9f + 0.36f * float(i)}));
  for (float z : {-W / 4 + 0.03f, W / 4 - 0.03f}) {
    m.Add("Paint", Bv({0.06f, H - 0.3f, W / 2 - 0.18f}, {L / 2 - 0.1f, H / 2, z}, 0.01f));
    for (float dz : {-0.25f, 0.25f}) {
      m.Add("Metal", Bar({L / 2 - 0.04f, 0.2f, z + dz}, {L / 2 - 0.04f, H - 0.2f, z + dz}, 0.022f, 6));
      m.Add("Metal", Bx({0.05f, 0.12f, 0.08f}, {L / 2 - 0.03f, 1.2f, z + dz}));
    }
  }
  m.Add("Paint", Bx({L - 0.3f, 0.06f, W - 0.1f}, {0, H - 0.12f, 0}));
  // The frame: corner posts, top and bottom rails, corner castings.
  for (float x : {-L / 2 + 0.08f, L / 2 - 0.08f})
    for (float z : {-W / 2 + 0.08f, W / 2 - 0.08f}) {
      m.Add("Metal", Bx({0.16f, H, 0.16f}, {x, H / 2, z}));
      m.Add("Metal", Bx({0.18f, 0.12f, 0.18f}, {x, H - 0.06f, z}));
      m.Add("Metal", Bx({0.18f, 0.12f, 0.18f}, {x, 0.06f, z}));
    }
  for (float y : {0.08f, H - 0.08f}) {
    for (float z : {-W / 2 + 0.08f, W / 2 - 0.08f}) m.Add("Metal", Bx({L, 0.16f, 0.12f}, {0, y, z}));
    for (float x : {-L / 2 + 0.08f, L / 2 - 0.08f}) m.Add("Metal", Bx({0.12f, 0.16f, W}, {x, y, 0}));
  }
  return m;
}

Model Crate() {
  Model m("crate", {M("Wood", C(0.75f, 0.6f, 0.42f), 0.8f, 0, "planks"),
                    M("Frame", C(0.55f, 0.4f, 0.25f), 0.8f, 0, "wood")});
  const float s = 1.0f;
  m.Add("Wood", Bx({s - 0.04f, s - 0.04f, s - 0.04f}, {0, s / 2, 0}));
  // Boards along every edge and a brace across each side.
  const float b = 0.09f, t = 0.03f;
  for (float y : {b / 2, s - b / 2})
    for (float z : {-s / 2 + t / 2, s / 2 - t / 2}) m.Add("Frame", Bx({s, b, t}, {0, y, z}));
  for (float y : {b / 2, s - b / 2})
    for (float x : {-s / 2 + t / 2, s / 2 - t / 2}) m.Add("Frame", Bx({t, b, s}, {x, y, 0}));
  for (float x : {-s / 2 + b / 2, s / 2 - b / 2})
    for (float z : {-s / 2 + t / 2, s / 2 - t / 2}) m.Add("Frame", Bx({b, s, t}, {x, s / 2, z}));
  for (float z : {-s / 2 + b / 2, s / 2 - b / 2})
    for (float x : {-s / 2 + t / 2, s / 2 - t / 2}) m.Add("Frame", Bx({t, s, b}, {x, s / 2, z}));
  const float diag = std::sqrt(2.0f) * (s - 2 * b);
  for (float z : {-s / 2 + t / 2, s / 2 - t / 2}) m.Add("Frame", Bx({diag, b, t}, {0, 0, 0}).Turn({0, 0, 45}).Move({0, s / 2, z}));
  for (float x : {-s / 2 + t / 2, s / 2 - t / 2}) m.Add("Frame", Bx({t, b, diag}, {0, 0, 0}).Turn({45, 0, 0}).Move({x, s / 2, 0}));
  m.Add("Frame", Bx({diag, t, b}, {0, 0, 0}).Turn({0, 45, 0}).Move({0, s - t / 2 + 0.005f, 0}));
  return m;
}

Model AmmoCrate() {
  Model m("ammo_crate", {M("Paint", C(0.2f, 0.26f, 0.12f), 0.6f, 0.2f, "painted_metal"),
                         M("Metal", C(0.15f, 0.15f, 0.15f), 0.5f, 0.7f, "metal_dark"),
                         M("Detail", C(0.85f, 0.7f, 0.1f), 0.6f, 0, "")});
  const vec3 s(0.8f, 0.45f, 0.5f);
  m.Add("Paint", Bv({s.x, s.y - 0.08f, s.z}, {0, (s.y - 0.08f) / 2, 0}, 0.015f));
  m.Add("Paint", Bv({s.x + 0.02f, 0.1f, s.z + 0.02f}, {0, s.y - 0.05f, 0}, 0.02f));
  // Ribs, latches, rope handles, a stencilled band.
  for (float x : {-0.28f, 0.28f}) m.Add("Paint", Bv({0.05f, s.y - 0.1f, s.z + 0.02f}, {x, (s.y - 0.1f) / 2, 0}, 0.01f));
  for (float x : {-0.2f, 0.2f}) m.Add("Metal", Bx({0.06f, 0.09f, 0.02f}, {x, s.y - 0.1f, s.z / 2 + 0.015f}));
  for (float x : {-s.x / 2 - 0.02f, s.x / 2 + 0.02f}) {
    m.Add("Metal", Bar({x, 0.26f, -0.08f}, {x, 0.26f, 0.08f}, 0.012f, 6));
    m.Add("Metal", Bx({0.03f, 0.05f, 0.03f}, {x, 0.26f, -0.09f}));
    m.Add("Metal", Bx({0.03f, 0.05f, 0.03f}, {x, 0.26f, 0.09f}));
  }
  m.Add("Detail", Bx({0.3f, 0.05f, 0.005f}, {0, 0.2f, s.z / 2 + 0.003f}));
  m.Add("Detail", Bx({0.3f, 0.05f, 0.005f}, {0, 0.2f, -s.z / 2 - 0.003f}));
  return m;
}

Model Tank() {
  Model m("tank", {M("Paint", C(0.75f, 0.75f, 0.72f), 0.5f, 0.3f, "painted_metal"),
                   M("Metal", C(0.2f, 0.2f, 0.2f), 0.5f, 0.7f, "metal_dark"),
                   M("Hazard", C(1, 1, 1), 0.6f, 0, "hazard")});
  const float R = 1.1f, L = 5.0f, y = 1.6f;
  // The shell: a cylinder with dished heads, lying along x.
  std::vector<vec2> prof{{0.0f, -L / 2 - 0.35f}};
  for (int i = 1; i <= 4; ++i) {
    const float a = 0.5f * kPi * float(i) / 4;
    prof.push_back({R * std::sin(a), -L / 2 - 0.35f * std::cos(a)});
  }
  for (int i = 0; i <= 4; ++i) {
    const float a = 0.5f * kPi * float(i) / 4;
    prof.push_back({R * std::cos(a), L / 2 + 0.35f * std::sin(a)});
  }
  m.Add("Paint", AlongX(Lathe(prof, 18)).Move({0, y, 0}));
  m.Add("Hazard", AlongX(Cylinder(R + 0.01f, 0.3f, 18, false)).Move({0, y, 0}));
  // Saddles and legs, a walkway with a ladder, the hatch, a valve and pipe.
  for (float x : {-1.6f, 1.6f}) {
    m.Add("Metal", Bx({0.2f, 0.5f, 1.8f}, {x, 0.65f, 0}));
    m.Add("Metal", Bx({0.4f, 0.05f, 2.0f}, {x, 0.025f, 0}));
    for (float z : {-0.8f, 0.8f}) m.Add("Metal", Bx({0.12f, 0.5f, 0.12f}, {x, 0.25f, z}));
  }
  m.Add("Metal", Cylinder(0.3f, 0.12f, 12).Move({0.8f, y + R + 0.02f, 0}));
  m.Add("Metal", Cylinder(0.34f, 0.04f, 12).Move({0.8f, y + R + 0.09f, 0}));
  for (int i = 0; i < 8; ++i) m.Add("Metal", Bx({0.04f, 0.04f, 0.5f}, {1.9f, 0.3f + 0.3f * float(i), 0.0f}).Move({0, 0, 0}));
  for (float z : {-0.25f, 0.25f}) m.Add("Metal", Bar({1.9f, 0.0f, z}, {1.9f, y + R + 0.3f, z}, 0.025f, 6));
  m.Add("Metal", Bar({-L / 2 - 0.3f, 0.4f, 0.6f}, {-L / 2 - 0.3f, y - 0.4f, 0.6f}, 0.06f, 8));
  m.Add("Metal", Bar({-L / 2 - 0.3f, y - 0.4f, 0.6f}, {-L / 2 + 0.1f, y - 0.4f, 0.6f}, 0.06f, 8));
  m.Add("Hazard", Cylinder(0.12f, 0.05f, 10).Turn({90, 0, 0}).Move({-L / 2 - 0.3f, 0.9f, 0.7f}));
  return m;
}

Model Turret() {
  Model m("turret", {M("Armor", C(0.32f, 0.34f, 0.26f), 0.6f, 0.4f, "painted_metal"),
                     M("Metal", C(0.1f, 0.1f, 0.1f), 0.4f, 0.8f, "metal_dark"),
                     M("Detail", C(0.6f, 0.55f, 0.4f), 0.9f, 0, "fabric")});
  // Sandbags round a post, a turning mount, a shield and twin barrels.
  for (int i = 0; i < 10; ++i) {
    const float a = 2 * kPi * float(i) / 10;
    m.Add("Detail", Capsule(0.14f, 0.3f, 6, 2).Scale({1, 1, 0.7f}).Turn({0, 0, 90}).Turn({0, glm::degrees(a) + 90, 0}).Move({0.85f * std::sin(a), 0.14f, 0.85f * std::cos(a)}));
    const float b = a + kPi / 10;
    m.Add("Detail", Capsule(0.14f, 0.3f, 6, 2).Scale({1, 1, 0.7f}).Turn({0, 0, 90}).Turn({0, glm::degrees(b) + 90, 0}).Move({0.8f * std::sin(b), 0.4f, 0.8f * std::cos(b)}));
  }
  m.Add("Metal", Cylinder(0.12f, 1.0f, 10).Move({0, 0.5f, 0}));
  m.Add("Armor", Cylinder(0.35f, 0.15f, 14).Move({0, 1.05f, 0}));
  m.Add("Armor", Bv({0.5f, 0.35f, 0.7f}, {0, 1.3f, 0.05f}, 0.05f));
  m.Add("Armor", Bv({1.0f, 0.7f, 0.06f}, {0, 1.35f, 0.45f}, 0.02f).Turn({-8, 0, 0}));
  for (float x : {-0.1f, 0.1f}) {
    m.Add("Metal", AlongZ(Cylinder(0.035f, 1.1f, 8)).Move({x, 1.32f, 0.9f}));
    m.Add("Metal", AlongZ(Cylinder(0.05f, 0.12f, 8)).Move({x, 1.32f, 1.42f}));
  }
  m.Add("Metal", Bx({0.5f, 0.25f, 0.06f}, {0, 1.25f, -0.33f}));
  for (float x : {-0.25f, 0.25f}) m.Add("Metal", Bar({x, 1.2f, -0.4f}, {x, 1.2f, -0.6f}, 0.025f, 6));
  m.markers.push_back({"Muzzle", "", {0, 1.32f, 1.48f}});
  return m;
}

Model Fence() {
  Model m("fence", {M("Post", C(0.45f, 0.47f, 0.48f), 0.5f, 0.8f, "metal_dark"),
                    M("Mesh", C(0.62f, 0.64f, 0.66f), 0.5f, 0.9f, "")});
  const float W = 3.0f, H = 2.1f;
  for (float x : {-W / 2, W / 2}) {
    m.Add("Post", Cylinder(0.04f, H + 0.1f, 8).Move({x, (H + 0.1f) / 2, 0}));
    m.Add("Post", Cylinder(0.05f, 0.03f, 8).Move({x, H + 0.11f, 0}));
  }
  m.Add("Post", Bar({-W / 2, H, 0}, {W / 2, H, 0}, 0.022f, 6));
  m.Add("Post", Bar({-W / 2, 0.08f, 0}, {W / 2, 0.08f, 0}, 0.015f, 6));
  // The chain link: wires on both diagonals, 16 cm apart, clipped to the
  // panel between the rails.
  const float x0 = -W / 2 + 0.04f, x1 = W / 2 - 0.04f, y0 = 0.1f, y1 = H - 0.02f;
  const float gap = 0.16f;
  for (int dir = -1; dir <= 1; dir += 2) {
    for (float c = -(y1 - y0) - 0.01f; c < (x1 - x0); c += gap) {
      // Line: x = x0 + c + t, y = y0 + t (dir 1) or y = y1 - t.
      const float ta = std::max(0.0f, -c), tb = std::min(y1 - y0, (x1 - x0) - c);
      if (tb - ta < 0.02f) continue;
      auto at = [&](float t) { return vec3(x0 + c + t, dir > 0 ? y0 + t : y1 - t, dir > 0 ? 0.004f : -0.004f); };
      const vec3 a = at(ta), b = at(tb);
      const float len = glm::length(b - a);
      m.Add("Mesh", Bx({len, 0.006f, 0.006f}, {0, 0, 0}).Turn({0, 0, dir > 0 ? 45.0f : -45.0f}).Move((a + b) * 0.5f));
    }
  }
  return m;
}

Model Barrier() {
  Model m("barrier", {M("Concrete", C(0.8f, 0.8f, 0.78f), 0.9f, 0, "concrete"),
                      M("Stripe", C(1, 1, 1), 0.7f, 0, "hazard")});
  // The jersey profile (z, y), cast 3 m long along x.
  const std::vector<vec2> profile{{-0.3f, 0}, {0.3f, 0}, {0.3f, 0.075f}, {0.1f, 0.33f},
                                  {0.075f, 0.81f}, {-0.075f, 0.81f}, {-0.1f, 0.33f}, {-0.3f, 0.075f}};
  m.Add("Concrete", Side(profile, 3.0f).Turn({0, 90, 0}));
  // Lifting slots and a reflective band near the top.
  for (float x : {-0.9f, 0.9f}) m.Add("Concrete", Bx({0.3f, 0.06f, 0.62f}, {x, 0.03f, 0}));
  m.Add("Stripe", Side({{-0.082f, 0.62f}, {0.082f, 0.62f}, {0.079f, 0.72f}, {-0.079f, 0.72f}}, 2.6f).Turn({0, 90, 0}).Scale({1, 1, 1.02f}));
  return m;
}

Model Building() {
  Model m("building", {M("Wall", C(0.85f, 0.8f, 0.7f), 0.9f, 0, "plaster"),
                       M("Trim", C(0.6f, 0.6f, 0.58f), 0.9f, 0, "concrete"),
                       M("Roof", C(0.5f, 0.5f, 0.5f), 0.9f, 0, "asphalt"),
                       M("Glass", C(0.25f, 0.35f, 0.45f, 0.6f), 0.1f, 0.2f, ""),
                       M("Door", C(0.35f, 0.22f, 0.12f), 0.7f, 0, "wood")});
  const float W = 8, D = 6, H = 4, t = 0.25f;
  // Front (+z): a door in the middle, a window each side; back: two windows;
  // the ends: one window each.
  const vec4 door(3.4f, 0.0f, 4.6f, 2.3f);
  const std::vector<vec4> front{door, {0.9f, 1.0f, 2.3f, 2.4f}, {5.7f, 1.0f, 7.1f, 2.4f}};
  const std::vector<vec4> back{{1.5f, 1.0f, 3.0f, 2.4f}, {5.0f, 1.0f, 6.5f, 2.4f}};
  const std::vector<vec4> end{{2.2f, 1.0f, 3.8f, 2.4f}};
  m.Add("Wall", WallWithOpenings(W, H, t, front).Move({-W / 2, 0, D / 2 - t / 2}));
  m.Add("Wall", WallWithOpenings(W, H, t, back).Turn({0, 180, 0}).Move({W / 2, 0, -D / 2 + t / 2}));
  m.Add("Wall", WallWithOpenings(D - 2 * t, H, t, end).Turn({0, 90, 0}).Move({W / 2 - t / 2, 0, D / 2 - t}));
  m.Add("Wall", WallWithOpenings(D - 2 * t, H, t, end).Turn({0, -90, 0}).Move({-W / 2 + t / 2, 0, -D / 2 + t}));
  // Window frames and panes, the door leaf set in, a roof slab with a
  // parapet, a floor and a step.
  auto window = [&](vec4 o, const mat4& place) {
    const float w = o.z - o.x, h = o.w - o.y, cx = (o.x + o.z) / 2, cy = (o.y + o.w) / 2;
    Mesh frame;
    frame.Append(Bx({w + 0.1f, 0.08f, t + 0.06f}, {cx, o.y - 0.04f, 0}));
    frame.Append(Bx({w + 0.1f, 0.06f, 0.08f}, {cx, o.w + 0.03f, 0.1f}));
    frame.Append(Bx({0.05f, h, 0.06f}, {cx, cy, 0}));
    frame.Append(Bx({w, 0.05f, 0.06f}, {cx, cy, 0}));
    m.Add("Trim", frame.Transform(place));
    m.Add("Glass", Bx({w, h, 0.02f}, {cx, cy, 0}).Transform(place));
  };
  const mat4 fw = glm::translate(mat4(1), {-W / 2, 0, D / 2 - t / 2});
  const mat4 bw = glm::translate(mat4(1), {W / 2, 0, -D / 2 + t / 2}) * glm::mat4_cast(Rotation({0, 180, 0}));
  const mat4 ew = glm::translate(mat4(1), {W / 2 - t / 2, 0, D / 2 - t}) * glm::mat4_cast(Rotation({0, 90, 0}));
  const mat4 ww = glm::translate(mat4(1), {-W / 2 + t / 2, 0, -D / 2 + t}) * glm::mat4_cast(Rotation({0, -90, 0}));
  for (std::size_t i = 1; i < front.size(); ++i) window(front[i], fw);
  for (const vec4& o : back) window(o, bw);
  window(end[0], ew);
  window(end[0], ww);
  m.Add("Door", Bv({door.z - door.x - 0.04f, door.w - 0.02f, 0.05f}, {0, (door.w - 0.02f) / 2, D / 2 - t / 2}, 0.01f));
  m.Add("Trim", Bx({door.z - door.x + 0.16f, 0.12f, t + 0.04f}, {0, door.w + 0.06f, D / 2 - t / 2}));
  m.Add("Trim", Bx({door.z - door.x + 0.4f, 0.12f, 0.6f}, {0, 0.06f, D / 2 + 0.3f}));
  m.Add("Roof", Bx({W - 0.1f, 0.2f, D - 0.1f}, {0, H - 0.1f, 0}));
  m.Add("Trim", Bx({W + 0.1f, 0.3f, 0.2f}, {0, H + 0.1f, D / 2}));
  m.Add("Trim", Bx({W + 0.1f, 0.3f, 0.2f}, {0, H + 0.1f, -D / 2}));
  m.Add("Trim", Bx({0.2f, 0.3f, D - 0.2f}, {W / 2, H + 0.1f, 0}));
  m.Add("Trim", Bx({0.2f, 0.3f, D - 0.2f}, {-W / 2, H + 0.1f, 0}));
  m.Add("Trim", Bx({W - 2 * t, 0.1f, D - 2 * t}, {0, 0.05f, 0}));
  m.Add("Trim", Bx({1.2f, 0.5f, 0.8f}, {-2.5f, H + 0.25f, -1.0f}));
  return m;
}

Model PoolLadder() {
  Model m("pool_ladder", {M("Steel", C(0.8f, 0.82f, 0.85f), 0.2f, 1, ""),
                          M("Step", C(0.75f, 0.76f, 0.78f), 0.4f, 0.8f, "metal_dark")});
  // Two rails curve over the pool's edge (the deck at y = 0, the water
  // side towards +z) and down into it; three treads between them.
  for (float x : {-0.25f, 0.25f}) {
    std::vector<vec3> pts;
    pts.push_back({x, 0.0f, -0.35f});
    pts.push_back({x, 0.75f, -0.35f});
    for (int i = 1; i <= 6; ++i) {
      const float a = kPi * float(i) / 6;
      pts.push_back({x, 0.75f + 0.25f * std::sin(a), -0.1f + -0.25f * std::cos(a)});
    }
    pts.push_back({x, -1.5f, 0.3f});
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) m.Add("Steel", Bar(pts[i], pts[i + 1], 0.022f, 8));
    for (std::size_t i = 1; i + 1 < pts.size(); ++i) m.Add("Steel", Sphere(0.022f, 8, 4).Move(pts[i]));
  }
  for (int i = 0; i < 3; ++i) m.Add("Step", Bv({0.5f, 0.03f, 0.12f}, {0, -0.3f - 0.4f * float(i), 0.21f + 0.0f * float(i)}, 0.008f));
  return m;
}

Model Water() {
  Model m("water", {M("Water", C(0.45f, 0.75f, 0.9f, 0.8f), 0.05f, 0, "water")});
  m.Add("Water", Grid(10, 10, 20, 20).ScaleUV(0.25f));
  return m;
}

Model TreePine() {
  Model m("tree_pine", {M("Bark", C(0.7f, 0.6f, 0.5f), 0.9f, 0, "bark"),
                        M("Leaves", C(0.45f, 0.65f, 0.42f), 0.8f, 0, "leaves")});
  m.Add("Bark", Cone(0.3f, 0.06f, 0, 7.5f, 10, false));
  m.Add("Bark", Cone(0.42f, 0.3f, 0, 0.4f, 10, false));
  // Five tiers of needles, each a drooping cone narrower than the last.
  for (int i = 0; i < 5; ++i) {
    const float y = 1.8f + 1.25f * float(i), r = 2.2f - 0.38f * float(i);
    m.Add("Leaves", Lathe({{0.0f, y - 0.5f}, {r, y - 0.2f}, {r * 0.85f, y}, {0.0f, y + 2.0f}}, 10, float(i) * 17, 360 + float(i) * 17).ScaleUV(0.6f));
  }
  return m;
}

Model TreeBroad() {
  Model m("tree_broad", {M("Bark", C(0.7f, 0.6f, 0.5f), 0.9f, 0, "bark"),
                         M("Leaves", C(0.5f, 0.75f, 0.42f), 0.8f, 0, "leaves")});
  m.Add("Bark", Cone(0.34f, 0.22f, 0, 4.2f, 10, false));
  m.Add("Bark", Cone(0.5f, 0.34f, 0, 0.35f, 10, false));
  // Three main limbs up and out, and a crown of lumpy clumps over them.
  const vec3 fork(0, 4.0f, 0);
  const vec3 ends[] = {{1.5f, 6.0f, 0.4f}, {-1.2f, 6.2f, 0.9f}, {0.2f, 6.4f, -1.4f}};
  for (const vec3& e : ends) m.Add("Bark", Limb(fork, e, 0.2f, 0.08f, 8));
  m.Add("Bark", Limb(fork, {0, 6.8f, 0}, 0.2f, 0.08f, 8));
  const vec4 clumps[] = {{0, 6.9f, 0, 2.1f},     {1.7f, 6.2f, 0.5f, 1.5f}, {-1.5f, 6.4f, 0.9f, 1.6f},
                         {0.3f, 6.3f, -1.6f, 1.6f}, {-0.6f, 7.6f, -0.5f, 1.3f}, {0.9f, 7.5f, 0.8f, 1.2f}};
  std::uint64_t seed = 7;
  for (const vec4& c : clumps) m.Add("Leaves", Lumpy(c.w, 10, 7, 0.18f, seed++).Move(vec3(c)).ScaleUV(0.5f));
  return m;
}

Model RockModel() {
  Model m("rock", {M("Rock", C(0.85f, 0.85f, 0.82f), 0.95f, 0, "rock")});
  m.Add("Rock", Lumpy(1, 12, 8, 0.3f, 11).Scale({0.9f, 0.6f, 0.75f}).Move({0, 0.42f, 0}));
  m.Add("Rock", Lumpy(1, 8, 6, 0.3f, 12).Scale({0.45f, 0.35f, 0.4f}).Move({0.75f, 0.2f, 0.35f}));
  return m;
}

Model Log() {
  Model m("log", {M("Bark", C(0.75f, 0.65f, 0.55f), 0.9f, 0, "bark"),
                  M("Wood", C(0.85f, 0.7f, 0.5f), 0.8f, 0, "wood")});
  const float L = 3.0f, r = 0.3f;
  m.Add("Bark", AlongX(Cone(r, r * 0.85f, -L / 2, L / 2, 12, false)).Move({0, r, 0}));
  m.Add("Wood", AlongX(Cylinder(r * 1.01f, 0.02f, 12)).Move({-L / 2 + 0.0f, r, 0}));
  m.Add("Wood", AlongX(Cylinder(r * 0.86f, 0.02f, 12)).Move({L / 2 - 0.0f, r, 0}));
  m.Add("Bark", Limb({0.4f, r + 0.2f, 0.1f}, {0.7f, r + 0.55f, 0.3f}, 0.07f, 0.03f, 6));
  m.Add("Bark", Limb({-0.6f, r, r * 0.8f}, {-0.9f, r + 0.1f, 0.7f}, 0.06f, 0.03f, 6));
  return m;
}

Model Cabin() {
  Model m("cabin", {M("Logs", C(0.7f, 0.55f, 0.4f), 0.9f, 0, "wood"),
                    M("Roof", C(0.45f, 0.35f, 0.3f), 0.9f, 0, "planks"),
                    M("Trim", C(0.4f, 0.28f, 0.18f), 0.8f, 0, "wood"),
                    M("Stone", C(0.7f, 0.7f, 0.68f), 0.95f, 0, "rock"),
                    M("Glass", C(0.3f, 0.35f, 0.3f, 0.7f), 0.1f, 0, "")});
  const float W = 5, D = 4, H = 2.4f, r = 0.12f;
  // Walls of stacked logs whose ends cross at the corners, cut round the
  // door (front) and a window each side.
  const int rows = static_cast<int>(H / (2 * r));
  for (int i = 0; i < rows; ++i) {
    const float y = r + 2 * r * float(i);
    const bool doorway = y < 2.0f, window = y > 0.9f && y < 1.7f;
    // Front (+z) and back (-z) run along x; they sit half a log higher.
    for (float z : {D / 2, -D / 2}) {
      const float yy = y + r;
      if (z > 0 && doorway) {
        m.Add("Logs", AlongX(Cylinder(r, W / 2 - 0.5f + 0.3f, 8)).Move({-(W / 2 + 0.3f + 0.5f) / 2, yy, z}));
        m.Add("Logs", AlongX(Cylinder(r, W / 2 - 0.5f + 0.3f, 8)).Move({(W / 2 + 0.3f + 0.5f) / 2, yy, z}));
      } else {
        m.Add("Logs", AlongX(Cylinder(r, W + 0.6f, 8)).Move({0, yy, z}));
      }
    }
    for (float x : {W / 2, -W / 2}) {
      if (window) {
        m.Add("Logs", Cylinder(r, D / 2 - 0.6f + 0.3f, 8).Turn({90, 0, 0}).Move({x, y, -(D / 2 + 0.3f + 0.6f) / 2}));
        m.Add("Logs", Cylinder(r, D / 2 - 0.6f + 0.3f, 8).Turn({90, 0, 0}).Move({x, y, (D / 2 + 0.3f + 0.6f) / 2}));
      } else {
        m.Add("Logs", Cylinder(r, D + 0.6f, 8).Turn({90, 0, 0}).Move({x, y, 0}));
      }
    }
  }
  // Gables, the roof on two slopes with an overhang, the door, windows, a
  // stone chimney, the floor.
  const float top = H + 2 * r, ridge = top + 1.5f;
  for (float x : {W / 2, -W / 2})
    m.Add("Trim", Side({{-D / 2 - 0.1f, top}, {D / 2 + 0.1f, top}, {0, ridge}}, 0.12f).Move({x, 0, 0}));
  // Each slope from the ridge down past the wall by half a metre.
  const float run = D / 2 + 0.5f, drop = 1.5f * run / (D / 2);
  const float length = std::sqrt(run * run + drop * drop);
  const float ang = glm::degrees(std::atan2(1.5f, D / 2));
  for (int s = -1; s <= 1; s += 2)
    m.Add("Roof", Bx({W + 1.0f, 0.08f, length}, {0, 0, 0})
                      .Turn({float(s) * ang, 0, 0})
                      .Move({0, ridge - drop / 2 + 0.06f, float(s) * run / 2}));
  m.Add("Trim", Bv({0.95f, 1.95f, 0.06f}, {0, 1.0f, D / 2}, 0.01f));
  m.Add("Trim", Bx({1.2f, 0.12f, 0.3f}, {0, 2.06f, D / 2}));
  for (float x : {W / 2, -W / 2}) {
    m.Add("Glass", Bx({0.04f, 0.75f, 1.15f}, {x, 1.3f, 0}));
    m.Add("Trim", Bx({0.1f, 0.06f, 1.3f}, {x, 1.7f, 0}));
    m.Add("Trim", Bx({0.14f, 0.06f, 1.3f}, {x, 0.9f, 0}));
  }
  m.Add("Stone", Faceted(Box({0.7f, ridge + 0.6f, 0.7f})).Move({-1.5f, (ridge + 0.6f) / 2, -D / 2 - 0.35f}));
  m.Add("Trim", Bx({W, 0.08f, D}, {0, 0.04f, 0}));
  m.Add("Trim", Bx({1.4f, 0.15f, 0.8f}, {0, 0.075f, D / 2 + 0.5f}));
  return m;
}

Model Lounger() {
  Model m("lounger", {M("Frame", C(0.85f, 0.86f, 0.88f), 0.3f, 0.9f, ""),
                      M("Cushion", C(0.2f, 0.45f, 0.7f), 0.8f, 0, "fabric")});
  // A flat bed with a raised back, on four legs.
  m.Add("Cushion", Bv({0.62f, 0.08f, 1.3f}, {0, 0.38f, 0.25f}, 0.03f));
  m.Add("Cushion", Bv({0.62f, 0.08f, 0.7f}, {0, 0, 0}, 0.03f).Turn({-40, 0, 0}).Move({0, 0.6f, -0.62f}));
  for (float x : {-0.3f, 0.3f}) {
    m.Add("Frame", Bar({x, 0.33f, -0.4f}, {x, 0.33f, 0.9f}, 0.018f, 6));
    m.Add("Frame", Bar({x, 0.33f, -0.4f}, {x, 0.84f, -0.9f}, 0.018f, 6));
    for (float z : {-0.35f, 0.85f}) m.Add("Frame", Bar({x, 0.0f, z}, {x, 0.33f, z}, 0.018f, 6));
  }
  return m;
}

Model Umbrella() {
  Model m("umbrella", {M("Canopy", C(0.9f, 0.9f, 0.86f), 0.8f, 0, "fabric"),
                       M("Stripe", C(0.8f, 0.2f, 0.15f), 0.8f, 0, "fabric"),
                       M("Pole", C(0.85f, 0.85f, 0.85f), 0.4f, 0.8f, "")});
  // Eight panels alternating in two colours, a pole and a weighted base.
  for (int i = 0; i < 8; ++i) {
    const float a0 = 45.0f * float(i), a1 = a0 + 45.0f;
    m.Add(i % 2 ? "Stripe" : "Canopy", Lathe({{0.0f, 2.45f}, {1.2f, 2.05f}, {1.25f, 1.95f}}, 2, a0, a1));
    m.Add(i % 2 ? "Stripe" : "Canopy", Lathe({{1.25f, 1.96f}, {1.2f, 2.06f}, {0.0f, 2.46f}}, 2, a0, a1));
  }
  m.Add("Pole", Cylinder(0.025f, 2.45f, 8).Move({0, 1.225f, 0}));
  m.Add("Pole", Cylinder(0.05f, 0.1f, 8).Move({0, 2.47f, 0}));
  m.Add("Pole", Cone(0.3f, 0.2f, 0, 0.1f, 12));
  return m;
}

Model Bomb() {
  Model m("bomb", {M("Charge", C(0.55f, 0.5f, 0.35f), 0.8f, 0, "fabric"),
                   M("Casing", C(0.15f, 0.15f, 0.15f), 0.5f, 0.7f, "metal_dark"),
                   M("Wires", C(0.8f, 0.1f, 0.08f), 0.6f, 0, ""),
                   M("Screen", C(1.0f, 0.15f, 0.1f), 0.2f, 0, "")});
  // Six blocks of explosive strapped in two rows, the timer box on top with
  // its red display, wires looping between.
  for (int i = 0; i < 6; ++i)
    m.Add("Charge", Bv({0.18f, 0.2f, 0.3f}, {-0.2f + 0.2f * float(i % 3), 0.1f + 0.2f * float(i / 3), 0}, 0.02f));
  for (float x : {-0.28f, 0.28f}) m.Add("Casing", Bx({0.03f, 0.42f, 0.32f}, {x, 0.2f, 0}));
  m.Add("Casing", Bx({0.6f, 0.03f, 0.32f}, {0, 0.2f, 0}));
  m.Add("Casing", Bv({0.26f, 0.1f, 0.18f}, {0, 0.46f, 0.0f}, 0.015f));
  m.Add("Screen", Bx({0.16f, 0.05f, 0.01f}, {0, 0.46f, 0.091f}));
  const vec3 w[] = {{-0.11f, 0.46f, 0.08f}, {-0.2f, 0.42f, 0.16f}, {-0.2f, 0.3f, 0.16f}};
  const vec3 v[] = {{0.11f, 0.46f, 0.08f}, {0.2f, 0.44f, 0.17f}, {0.0f, 0.3f, 0.16f}};
  m.Add("Wires", Bar(w[0], w[1], 0.008f, 5).Append(Bar(w[1], w[2], 0.008f, 5)));
  m.Add("Wires", Bar(v[0], v[1], 0.008f, 5).Append(Bar(v[1], v[2], 0.008f, 5)));
  return m;
}

Model Door() {
  Model m("door", {M("Door", C(0.45f, 0.3f, 0.18f), 0.7f, 0, "wood"),
                   M("Frame", C(0.35f, 0.35f, 0.35f), 0.6f, 0.5f, "metal_dark"),
                   M("Handle", C(0.8f, 0.7f, 0.4f), 0.3f, 1, "")});
  const float W = 1.2f, H = 2.2f;
  // The leaf with four raised panels on each face, in its frame.
  m.Add("Door", Bx({W, H, 0.05f}, {0, H / 2, 0}));
  for (float x : {-0.27f, 0.27f})
    for (float y : {0.6f, 1.55f})
      for (float z : {0.03f, -0.03f}) m.Add("Door", Bv({0.44f, y > 1 ? 0.85f : 0.8f, 0.015f}, {x, y, z}, 0.006f));
  m.Add("Frame", Bx({0.1f, H + 0.1f, 0.14f}, {-W / 2 - 0.05f, (H + 0.1f) / 2, 0}));
  m.Add("Frame", Bx({0.1f, H + 0.1f, 0.14f}, {W / 2 + 0.05f, (H + 0.1f) / 2, 0}));
  m.Add("Frame", Bx({W + 0.2f, 0.1f, 0.14f}, {0, H + 0.05f, 0}));
  for (float z : {0.06f, -0.06f}) {
    m.Add("Handle", Bx({0.03f, 0.16f, 0.015f}, {W / 2 - 0.12f, 1.05f, z}));
    m.Add("Handle", Bar({W / 2 - 0.12f, 1.08f, z}, {W / 2 - 0.24f, 1.08f, z * 1.7f}, 0.011f, 6));
  }
  return m;
}

Model Key() {
  Model m("key", {M("Gold", C(0.95f, 0.7f, 0.2f), 0.25f, 1, "")});
  // Bow (a ring), shank and bit: 0.5 m long, lying along x in the xy plane.
  std::vector<vec2> ring;
  for (int i = 0; i <= 10; ++i) {
    const float a = 2 * kPi * float(i) / 10;
    ring.push_back({0.1f + 0.022f * std::cos(a), 0.022f * std::sin(a)});
  }
  m.Add("Gold", Lathe(ring, 16).Turn({90, 0, 0}).Move({-0.16f, 0, 0}));
  m.Add("Gold", AlongX(Cylinder(0.022f, 0.32f, 10)).Move({0.1f, 0, 0}));
  m.Add("Gold", Bv({0.03f, 0.1f, 0.02f}, {0.2f, -0.06f, 0}, 0.005f));
  m.Add("Gold", Bv({0.03f, 0.07f, 0.02f}, {0.145f, -0.045f, 0}, 0.005f));
  m.Add("Gold", Cylinder(0.03f, 0.03f, 10).Turn({0, 0, 90}).Move({-0.045f, 0, 0}));
  // Raised to rest on y = 0 (the bit's teeth lowest).
  for (Mesh& part : m.parts) part.Move({0, 0.125f, 0});
  return m;
}

Model Barrel() {
  Model m("barrel", {M("Paint", C(0.15f, 0.3f, 0.55f), 0.5f, 0.4f, "painted_metal"),
                     M("Metal", C(0.3f, 0.3f, 0.3f), 0.5f, 0.8f, "metal_dark")});
  // A 200 litre drum: two rolling hoops, rims, the bung on the lid.
  m.Add("Paint", Cylinder(0.29f, 0.86f, 16).Move({0, 0.44f, 0}));
  for (float y : {0.29f, 0.59f}) m.Add("Paint", Tube(0.3f, 0.285f, 0.03f, 16).Move({0, y, 0}));
  for (float y : {0.015f, 0.865f}) m.Add("Metal", Tube(0.295f, 0.27f, 0.03f, 16).Move({0, y, 0}));
  m.Add("Metal", Cylinder(0.03f, 0.015f, 8).Move({0.15f, 0.875f, 0}));
  m.Add("Metal", Cylinder(0.02f, 0.012f, 8).Move({-0.17f, 0.875f, 0.05f}));
  return m;
}

Model GeneratorModel() {
  Model m("generator", {M("Paint", C(0.8f, 0.6f, 0.08f), 0.5f, 0.3f, "painted_metal"),
                        M("Metal", C(0.15f, 0.15f, 0.15f), 0.5f, 0.8f, "metal_dark"),
                        M("Detail", C(0.1f, 0.9f, 0.3f), 0.3f, 0, "")});
  // An engine housing on a skid over its fuel tank, louvres down the sides,
  // an exhaust stack, a control panel with a lamp.
  m.Add("Metal", Bx({2.2f, 0.12f, 1.1f}, {0, 0.06f, 0}));
  m.Add("Metal", Bx({2.0f, 0.3f, 0.9f}, {0, 0.27f, 0}));
  m.Add("Paint", Bv({1.9f, 1.0f, 1.0f}, {0, 0.92f, 0}, 0.04f));
  for (int i = 0; i < 8; ++i)
    for (float z : {0.505f, -0.505f}) m.Add("Metal", Bx({0.1f, 0.5f, 0.02f}, {-0.7f + 0.12f * float(i), 0.95f, z}));
  m.Add("Metal", Cylinder(0.07f, 0.7f, 10).Move({0.6f, 1.7f, -0.2f}));
  m.Add("Metal", Cylinder(0.09f, 0.08f, 10).Move({0.6f, 2.05f, -0.2f}));
  m.Add("Metal", Bx({0.5f, 0.4f, 0.08f}, {0.55f, 0.95f, 0.52f}));
  m.Add("Detail", Sphere(0.04f, 8, 4).Move({0.7f, 1.08f, 0.57f}));
  m.Add("Detail", Bx({0.2f, 0.08f, 0.01f}, {0.45f, 1.05f, 0.565f}));
  for (float x : {-0.95f, 0.95f}) m.Add("Metal", Bx({0.04f, 0.9f, 0.9f}, {x, 0.92f, 0}));
  return m;
}

}  // namespace

std::vector<ModelAsset> Props() {
  return {{"container", Container}, {"crate", Crate},         {"ammo_crate", AmmoCrate},
          {"tank", Tank},           {"turret", Turret},       {"fence", Fence},
          {"barrier", Barrier},     {"building", Building},   {"pool_ladder", PoolLadder},
          {"water", Water},         {"tree_pine", TreePine},  {"tree_broad", TreeBroad},
          {"rock", RockModel},      {"log", Log},             {"cabin", Cabin},
          {"lounger", Lounger},     {"umbrella", Umbrella},   {"bomb", Bomb},
          {"door", Door},           {"key", Key},             {"barrel", Barrel},
          {"generator", GeneratorModel}};
}

}  // namespace art
