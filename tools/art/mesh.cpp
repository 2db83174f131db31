#include "mesh.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

namespace art {

namespace {
constexpr float kPi = 3.14159265358979f;
}

Mesh& Mesh::Append(const Mesh& other) {
  const auto base = static_cast<std::uint32_t>(v.size());
  v.insert(v.end(), other.v.begin(), other.v.end());
  for (std::uint32_t i : other.idx) idx.push_back(base + i);
  return *this;
}

Mesh& Mesh::Transform(const mat4& m) {
  const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
  for (Vertex& x : v) {
    x.p = vec3(m * vec4(x.p, 1));
    x.n = glm::normalize(nm * x.n);
  }
  if (glm::determinant(glm::mat3(m)) < 0) FlipFaces();
  return *this;
}

Mesh& Mesh::Turn(vec3 degrees) { return Transform(glm::mat4_cast(Rotation(degrees))); }

Mesh& Mesh::ScaleUV(float s) {
  for (Vertex& x : v) x.uv *= s;
  return *this;
}

Mesh& Mesh::Bind(int joint) {
  for (Vertex& x : v) {
    x.joints = glm::u16vec4(static_cast<std::uint16_t>(joint), 0, 0, 0);
    x.weights = vec4(1, 0, 0, 0);
  }
  return *this;
}

Mesh& Mesh::FlipFaces() {
  for (std::size_t t = 0; t + 2 < idx.size(); t += 3) std::swap(idx[t + 1], idx[t + 2]);
  return *this;
}

std::uint32_t Mesh::Add(vec3 p, vec3 n, vec2 uv) {
  Vertex x;
  x.p = p;
  x.n = n;
  x.uv = uv;
  v.push_back(x);
  return static_cast<std::uint32_t>(v.size() - 1);
}

void Mesh::Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  idx.push_back(a);
  idx.push_back(b);
  idx.push_back(c);
}

void Mesh::Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  Tri(a, b, c);
  Tri(a, c, d);
}

namespace {
// Texture coordinates of a point on a flat face: metres along the face's two
// in-plane axes, v along the one nearest to world up.
vec2 FaceUV(vec3 p, vec3 n) {
  const vec3 a = glm::abs(n);
  if (a.y >= a.x && a.y >= a.z) return {p.x, p.z};
  if (a.x >= a.z) return {n.x > 0 ? -p.z : p.z, p.y};
  return {n.z > 0 ? p.x : -p.x, p.y};
}
}  // namespace

void Mesh::FlatQuad(vec3 a, vec3 b, vec3 c, vec3 d, float uv_scale) {
  vec3 n = glm::cross(b - a, c - a);
  if (glm::length(n) < 1e-12f) n = glm::cross(c - a, d - a);
  n = glm::normalize(n);
  const std::uint32_t i0 = Add(a, n, FaceUV(a, n) * uv_scale);
  const std::uint32_t i1 = Add(b, n, FaceUV(b, n) * uv_scale);
  const std::uint32_t i2 = Add(c, n, FaceUV(c, n) * uv_scale);
  const std::uint32_t i3 = Add(d, n, FaceUV(d, n) * uv_scale);
  Quad(i0, i1, i2, i3);
}

void Mesh::FlatTri(vec3 a, vec3 b, vec3 c, float uv_scale) {
  const vec3 n = glm::normalize(glm::cross(b - a, c - a));
  // One vertex a statement: argument order is the compiler's choice.
  const std::uint32_t i0 = Add(a, n, FaceUV(a, n) * uv_scale);
  const std::uint32_t i1 = Add(b, n, FaceUV(b, n) * uv_scale);
  const std::uint32_t i2 = Add(c, n, FaceUV(c, n) * uv_scale);
  Tri(i0, i1, i2);
}

quat Rotation(vec3 d) {
  const vec3 r = glm::radians(d);
  return glm::angleAxis(r.z, vec3(0, 0, 1)) * glm::angleAxis(r.y, vec3(0, 1, 0)) *
         glm::angleAxis(r.x, vec3(1, 0, 0));
}

quat Between(vec3 from, vec3 to) {
  from = glm::normalize(from);
  to = glm::normalize(to);
  const float c = glm::dot(from, to);
  if (c > 0.999999f) return quat(1, 0, 0, 0);
  if (c < -0.999999f) {
    vec3 axis = glm::cross(vec3(1, 0, 0), from);
    if (glm::length(axis) < 1e-4f) axis = glm::cross(vec3(0, 1, 0), from);
    return glm::angleAxis(kPi, glm::normalize(axis));
  }
  const vec3 axis = glm::cross(from, to);
  const float s = std::sqrt((1 + c) * 2);
  return glm::normalize(quat(s * 0.5f, axis.x / s, axis.y / s, axis.z / s));
}

mat4 Place(vec3 at, vec3 degrees) {
  return glm::translate(mat4(1), at) * glm::mat4_cast(Rotation(degrees));
}

Mesh Box(vec3 s) {
  const vec3 h = s * 0.5f;
  Mesh m;
  auto P = [&](float x, float y, float z) { return vec3(x * h.x, y * h.y, z * h.z); };
  // Each face's corners in the order whose (b - a) x (c - a) points out.
  m.FlatQuad(P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), P(1, -1, 1));      // +x
  m.FlatQuad(P(-1, -1, 1), P(-1, 1, 1), P(-1, 1, -1), P(-1, -1, -1));  // -x
  m.FlatQuad(P(-1, 1, -1), P(-1, 1, 1), P(1, 1, 1), P(1, 1, -1));      // +y
  m.FlatQuad(P(-1, -1, 1), P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1));  // -y
  m.FlatQuad(P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1), P(-1, -1, 1));      // +z
  m.FlatQuad(P(-1, -1, -1), P(-1, 1, -1), P(1, 1, -1), P(1, -1, -1));  // -z
  return m;
}

Mesh BevelBox(vec3 s, float b) {
  const vec3 h = s * 0.5f;
  b = std::min(b, 0.49f * std::min(s.x, std::min(s.y, s.z)));
  const vec3 in = h - vec3(b);
  Mesh m;
  // The 26 facets of a chamfered box: each is the set of points whose
  // direction signs are (sx, sy, sz); a facet's corners are the inner box's
  // corners pushed out by b along the nonzero signs.
  auto corner = [&](int sx, int sy, int sz, int cx, int cy, int cz) {
    // cx..cz in {-1,1}: which corner of the inner box; (sx..sz) the facet.
    return vec3(cx * in.x + sx * b, cy * in.y + sy * b, cz * in.z + sz * b);
  };
  auto facet = [&](vec3 dir) {
    const int sx = static_cast<int>(dir.x), sy = static_cast<int>(dir.y),
              sz = static_cast<int>(dir.z);
    const int nonzero = (sx != 0) + (sy != 0) + (sz != 0);
    std::vector<vec3> pts;
    if (nonzero == 1) {
      // A face: the four inner corners on that side.
      const int axis = sx ? 0 : (sy ? 1 : 2);
      const int sgn = sx + sy + sz;
      const int us[4] = {-1, 1, 1, -1}, vs[4] = {-1, -1, 1, 1};
      for (int k = 0; k < 4; ++k) {
        int c[3];
        c[axis] = sgn;
        c[(axis + 1) % 3] = us[k];
        c[(axis + 2) % 3] = vs[k];
        pts.push_back(corner(sx, sy, sz, c[0], c[1], c[2]));
      }
    } else if (nonzero == 2) {
      // An edge: the two inner corners along the free axis, each pushed out
      // along one and then the other nonzero axis.
      const int free_axis = !sx ? 0 : (!sy ? 1 : 2);
      const int s3[3] = {sx, sy, sz};
      int a1 = (free_axis + 1) % 3, a2 = (free_axis + 2) % 3;
      for (int end : {-1, 1}) {
        int c[3];
        c[free_axis] = end;
        c[a1] = s3[a1];
        c[a2] = s3[a2];
        int p1[3] = {0, 0, 0}, p2[3] = {0, 0, 0};
        p1[a1] = s3[a1];
        p2[a2] = s3[a2];
        pts.push_back(corner(p1[0], p1[1], p1[2], c[0], c[1], c[2]));
        pts.push_back(corner(p2[0], p2[1], p2[2], c[0], c[1], c[2]));
      }
      std::swap(pts[2], pts[3]);
    } else {
      // A corner: one inner corner pushed out along each axis.
      pts.push_back(corner(sx, 0, 0, sx, sy, sz));
      pts.push_back(corner(0, sy, 0, sx, sy, sz));
      pts.push_back(corner(0, 0, sz, sx, sy, sz));
    }
    // Order the points round the facet's normal so the front faces out.
    const vec3 n = glm::normalize(dir);
    vec3 c(0);
    for (vec3 p : pts) c += p;
    c /= static_cast<float>(pts.size());
    vec3 t = glm::normalize(pts[0] - c);
    vec3 bt = glm::cross(n, t);
    // Angles from the first point, in [0, 2 pi): the first is 0 by
    // definition, and a point opposite it lands near pi whatever the sign of
    // a rounding zero, so every compiler sorts them alike.
    std::vector<std::pair<float, vec3>> order{{0.0f, pts[0]}};
    for (std::size_t k = 1; k < pts.size(); ++k) {
      const vec3 p = pts[k];
      float a = std::atan2(glm::dot(p - c, bt), glm::dot(p - c, t));
      if (a < 0) a += 2 * kPi;
      order.push_back({a, p});
    }
    std::sort(order.begin(), order.end(), [](auto& x, auto& y) { return x.first < y.first; });
    // Counter-clockwise about n in a right-handed reading gives (b-a)x(c-a)
    // along n; that is the front.
    if (pts.size() == 4)
      m.FlatQuad(order[0].second, order[1].second, order[2].second, order[3].second);
    else
      m.FlatTri(order[0].second, order[1].second, order[2].second);
  };
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y)
      for (int z = -1; z <= 1; ++z)
        if (x || y || z) facet(vec3(x, y, z));
  return m;
}

Mesh Cone(float r0, float r1, float y0, float y1, int seg, bool caps) {
  Mesh m;
  const float slope = (r0 - r1) / (y1 - y0);
  const float avg = 0.5f * (r0 + r1);
  for (int i = 0; i <= seg; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(seg);
    const vec3 d(std::sin(a), 0, std::cos(a));
    const vec3 n = glm::normalize(vec3(d.x, slope, d.z));
    const float u = a * avg;
    m.Add(vec3(d.x * r0, y0, d.z * r0), n, {u, y0});
    m.Add(vec3(d.x * r1, y1, d.z * r1), n, {u, y1});
  }
  for (int i = 0; i < seg; ++i) {
    const auto a = static_cast<std::uint32_t>(2 * i);
    // Going round +y from +z towards +x, the outside front is a, a+2, a+3, a+1.
    m.Quad(a, a + 2, a + 3, a + 1);
  }
  if (caps) {
    for (int end = 0; end < 2; ++end) {
      const float y = end ? y1 : y0, r = end ? r1 : r0;
      if (r <= 0) continue;
      const vec3 n(0, end ? 1 : -1, 0);
      const std::uint32_t c = m.Add(vec3(0, y, 0), n, {0, 0});
      std::vector<std::uint32_t> ring;
      for (int i = 0; i < seg; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(seg);
        const vec3 p(std::sin(a) * r, y, std::cos(a) * r);
        ring.push_back(m.Add(p, n, {p.x, p.z}));
      }
      for (int i = 0; i < seg; ++i) {
        const std::uint32_t a = ring[static_cast<std::size_t>(i)],
                            b = ring[static_cast<std::size_t>((i + 1) % seg)];
        if (end)
          m.Tri(c, a, b);
        else
          m.Tri(c, b, a);
      }
    }
  }
  return m;
}

Mesh Cylinder(float r, float h, int seg, bool caps) { return Cone(r, r, -h / 2, h / 2, seg, caps); }

Mesh Tube(float outer, float inner, float h, int seg) {
  Mesh m = Cone(outer, outer, -h / 2, h / 2, seg, false);
  Mesh in = Cone(inner, inner, -h / 2, h / 2, seg, false);
  for (Vertex& x : in.v) x.n = -x.n;
  in.FlipFaces();
  m.Append(in);
  // The rings at the ends.
  for (int end = 0; end < 2; ++end) {
    const float y = end ? h / 2 : -h / 2;
    for (int i = 0; i < seg; ++i) {
      const float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(seg);
      const float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(seg);
      const vec3 o0(std::sin(a0) * outer, y, std::cos(a0) * outer);
      const vec3 o1(std::sin(a1) * outer, y, std::cos(a1) * outer);
      const vec3 i0(std::sin(a0) * inner, y, std::cos(a0) * inner);
      const vec3 i1(std::sin(a1) * inner, y, std::cos(a1) * inner);
      if (end)
        m.FlatQuad(i0, o0, o1, i1);
      else
        m.FlatQuad(i0, i1, o1, o0);
    }
  }
  return m;
}

Mesh Sphere(float r, int seg, int rings, float from, float to) {
  Mesh m;
  const float t0 = glm::radians(from), t1 = glm::radians(to);
  for (int j = 0; j <= rings; ++j) {
    const float t = t0 + (t1 - t0) * static_cast<float>(j) / static_cast<float>(rings);
    for (int i = 0; i <= seg; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(seg);
      const vec3 n(std::sin(t) * std::sin(a), std::cos(t), std::sin(t) * std::cos(a));
      m.Add(n * r, n, {a * r, (kPi - t) * r});
    }
  }
  const auto row = static_cast<std::uint32_t>(seg + 1);
  for (int j = 0; j < rings; ++j)
    for (int i = 0; i < seg; ++i) {
      const auto a = static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
      // a is above a+row; going round from +z to +x.
      m.Quad(a, a + row, a + row + 1, a + 1);
    }
  // Drop the degenerate triangles at the poles.
  std::vector<std::uint32_t> keep;
  for (std::size_t t = 0; t + 2 < m.idx.size(); t += 3) {
    const vec3 a = m.v[m.idx[t]].p, b = m.v[m.idx[t + 1]].p, c = m.v[m.idx[t + 2]].p;
    if (glm::length(glm::cross(b - a, c - a)) < 1e-8f) continue;
    keep.insert(keep.end(), {m.idx[t], m.idx[t + 1], m.idx[t + 2]});
  }
  m.idx = keep;
  return m;
}

Mesh Capsule(float r, float len, int seg, int rings) {
  std::vector<vec2> profile;
  for (int j = 0; j <= rings; ++j) {
    const float t = 0.5f * kPi * static_cast<float>(j) / static_cast<float>(rings);
    profile.push_back({r * std::sin(t), -len / 2 - r * std::cos(t)});
  }
  for (int j = 0; j <= rings; ++j) {
    const float t = 0.5f * kPi * static_cast<float>(j) / static_cast<float>(rings);
    profile.push_back({r * std::cos(t), len / 2 + r * std::sin(t)});
  }
  return Lathe(profile, seg);
}

Mesh Lathe(const std::vector<vec2>& prof, int seg, float from_deg, float to_deg) {
  Mesh m;
  const std::size_t n = prof.size();
  // Profile normals: perpendicular to the profile, averaged at the inner
  // points unless the profile turns sharply there (a crease).
  std::vector<vec2> seg_normal(n - 1);
  for (std::size_t k = 0; k + 1 < n; ++k) {
    const vec2 d = prof[k + 1] - prof[k];
    seg_normal[k] = glm::length(d) > 0 ? glm::normalize(vec2(d.y, -d.x)) : vec2(1, 0);
  }
  // Lengths along the profile for v.
  std::vector<float> along(n, 0);
  for (std::size_t k = 1; k < n; ++k) along[k] = along[k - 1] + glm::length(prof[k] - prof[k - 1]);
  const float a0 = glm::radians(from_deg), a1 = glm::radians(to_deg);
  const float avg_r = [&] {
    float s = 0;
    for (vec2 p : prof) s += p.x;
    return s / static_cast<float>(n);
  }();
  // Each profile segment gets its own ring pair, with smooth normals where
  // neighbouring segments meet at less than 40 degrees.
  for (std::size_t k = 0; k + 1 < n; ++k) {
    vec2 n0 = seg_normal[k], n1 = seg_normal[k];
    if (k > 0 && glm::dot(seg_normal[k - 1], seg_normal[k]) > 0.76f)
      n0 = glm::normalize(seg_normal[k - 1] + seg_normal[k]);
    if (k + 2 < n && glm::dot(seg_normal[k + 1], seg_normal[k]) > 0.76f)
      n1 = glm::normalize(seg_normal[k + 1] + seg_normal[k]);
    const auto base = static_cast<std::uint32_t>(m.v.size());
    for (int i = 0; i <= seg; ++i) {
      const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(seg);
      const float s = std::sin(a), c = std::cos(a);
      const float u = a * std::max(avg_r, 0.01f);
      m.Add(vec3(prof[k].x * s, prof[k].y, prof[k].x * c), vec3(n0.x * s, n0.y, n0.x * c),
            {u, along[k]});
      m.Add(vec3(prof[k + 1].x * s, prof[k + 1].y, prof[k + 1].x * c),
            vec3(n1.x * s, n1.y, n1.x * c), {u, along[k + 1]});
    }
    for (int i = 0; i < seg; ++i) {
      const std::uint32_t a = base + static_cast<std::uint32_t>(2 * i);
      const vec3 pa = m.v[a].p, pb = m.v[a + 1].p, pc = m.v[a + 3].p, pd = m.v[a + 2].p;
      // Skip quads that collapse on the axis into nothing.
      if (glm::length(glm::cross(pb - pa, pc - pa)) < 1e-12f &&
          glm::length(glm::cross(pc - pa, pd - pa)) < 1e-12f)
        continue;
      if (glm::length(pa - pd) < 1e-7f) {
        m.Tri(a, a + 3, a + 1);
      } else if (glm::length(pb - pc) < 1e-7f) {
        m.Tri(a, a + 2, a + 3);
      } else {
        m.Quad(a, a + 2, a + 3, a + 1);
      }
    }
  }
  return m;
}

std::vector<std::uint32_t> Triangulate(const std::vector<vec2>& poly) {
  const std::size_t n = poly.size();
  std::vector<std::uint32_t> out;
  if (n < 3) return out;
  float area = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const vec2 a = poly[i], b = poly[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  std::vector<std::uint32_t> rest;
  for (std::size_t i = 0; i < n; ++i) rest.push_back(static_cast<std::uint32_t>(i));
  if (area < 0) std::reverse(rest.begin(), rest.end());
  auto cross = [](vec2 o, vec2 a, vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  std::size_t guard = 0;
  while (rest.size() > 3 && guard++ < 10000) {
    bool clipped = false;
    for (std::size_t i = 0; i < rest.size(); ++i) {
      const std::uint32_t ia = rest[(i + rest.size() - 1) % rest.size()], ib = rest[i],
                          ic = rest[(i + 1) % rest.size()];
      const vec2 a = poly[ia], b = poly[ib], c = poly[ic];
      if (cross(a, b, c) <= 1e-12f) continue;
      bool inside = false;
      for (std::uint32_t k : rest) {
        if (k == ia || k == ib || k == ic) continue;
        const vec2 p = poly[k];
        if (cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0) {
          inside = true;
          break;
        }
      }
      if (inside) continue;
      out.insert(out.end(), {ia, ib, ic});
      rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    if (!clipped) throw std::runtime_error("a polygon to extrude is not simple");
  }
  out.insert(out.end(), {rest[0], rest[1], rest[2]});
  return out;
}

Mesh Extrude(const std::vector<vec2>& poly, float depth) {
  Mesh m;
  const float z = depth / 2;
  const std::vector<std::uint32_t> tris = Triangulate(poly);
  // Front cap (+z): counter-clockwise triangles in xy give +z normals.
  for (int side = 0; side < 2; ++side) {
    const float zz = side ? -z : z;
    const vec3 n(0, 0, side ? -1 : 1);
    const auto base = static_cast<std::uint32_t>(m.v.size());
    for (vec2 p : poly) m.Add(vec3(p, zz), n, {side ? -p.x : p.x, p.y});
    for (std::size_t t = 0; t < tris.size(); t += 3) {
      if (side)
        m.Tri(base + tris[t], base + tris[t + 2], base + tris[t + 1]);
      else
        m.Tri(base + tris[t], base + tris[t + 1], base + tris[t + 2]);
    }
  }
  // Sides: each edge a flat quad, oriented out of the polygon.
  float area = 0;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
    area += a.x * b.y - b.x * a.y;
  }
  float run = 0;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
    if (area < 0) std::swap(a, b);
    const float len = glm::length(b - a);
    const vec3 n = glm::normalize(vec3(b.y - a.y, a.x - b.x, 0));
    const std::uint32_t i0 = m.Add(vec3(a, -z), n, {run, -z});
    const std::uint32_t i1 = m.Add(vec3(b, -z), n, {run + len, -z});
    const std::uint32_t i2 = m.Add(vec3(b, z), n, {run + len, z});
    const std::uint32_t i3 = m.Add(vec3(a, z), n, {run, z});
    // Counter-clockwise polygon: outward normal (dy, -dx); with a at -z the
    // front order is a-, b-, b+, a+.
    m.Quad(i0, i1, i2, i3);
    run += len;
  }
  return m;
}

Mesh Limb(vec3 a, vec3 b, float ra, float rb, int seg) {
  const float len = glm::length(b - a);
  Mesh m = Cone(ra, rb, 0, len, seg, true);
  const quat q = Between(vec3(0, 1, 0), (b - a) / len);
  m.Transform(glm::translate(mat4(1), a) * glm::mat4_cast(q));
  return m;
}

Mesh Grid(float sx, float sz, int nx, int nz) {
  Mesh m;
  for (int j = 0; j <= nz; ++j)
    for (int i = 0; i <= nx; ++i) {
      const float x = -sx / 2 + sx * static_cast<float>(i) / static_cast<float>(nx);
      const float z = -sz / 2 + sz * static_cast<float>(j) / static_cast<float>(nz);
      m.Add(vec3(x, 0, z), vec3(0, 1, 0), {x, z});
    }
  const auto row = static_cast<std::uint32_t>(nx + 1);
  for (int j = 0; j < nz; ++j)
    for (int i = 0; i < nx; ++i) {
      const std::uint32_t a = static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
      // +y front: (b-a)x(c-a) up means going from +x towards +z... a, a+row, a+row+1, a+1.
      m.Quad(a, a + row, a + row + 1, a + 1);
    }
  return m;
}

}  // namespace art
