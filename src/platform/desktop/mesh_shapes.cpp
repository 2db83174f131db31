#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "platform/desktop/mesh_data.h"

namespace sl {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

void Quad(MeshPart& m, glm::vec3 centre, glm::vec3 right, glm::vec3 up) {
  const glm::vec3 n = glm::normalize(glm::cross(up, right));
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  m.vertices.push_back({centre - right - up, n, {0, 0}});
  m.vertices.push_back({centre + right - up, n, {1, 0}});
  m.vertices.push_back({centre + right + up, n, {1, 1}});
  m.vertices.push_back({centre - right + up, n, {0, 1}});
  for (std::uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) m.indices.push_back(base + i);
}

MeshPart Box() {
  MeshPart m;
  const float h = 0.5f;
  Quad(m, {0, 0, -h}, {h, 0, 0}, {0, h, 0});   // back (facing -z)
  Quad(m, {0, 0, h}, {-h, 0, 0}, {0, h, 0});   // front
  Quad(m, {h, 0, 0}, {0, 0, h}, {0, h, 0});    // right
  Quad(m, {-h, 0, 0}, {0, 0, -h}, {0, h, 0});  // left
  Quad(m, {0, h, 0}, {h, 0, 0}, {0, 0, h});    // top
  Quad(m, {0, -h, 0}, {h, 0, 0}, {0, 0, -h});  // bottom
  return m;
}

MeshPart Plane() {
  MeshPart m;
  Quad(m, {0, 0, 0}, {5, 0, 0}, {0, 0, 5});
  for (Vertex& v : m.vertices) v.uv *= 10.0f;  // a texture repeats every metre
  return m;
}

// A surface of revolution about y: rings from bottom to top, each a radius
// and a height; normals from the profile.
MeshPart Lathe(const std::vector<glm::vec2>& profile, const std::vector<glm::vec2>& normals,
               int segments) {
  MeshPart m;
  const auto rings = static_cast<std::uint32_t>(profile.size());
  for (std::uint32_t r = 0; r < rings; ++r)
    for (int s = 0; s <= segments; ++s) {
      const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const glm::vec3 dir(std::sin(a), 0, std::cos(a));
      m.vertices.push_back({dir * profile[r].x + glm::vec3(0, profile[r].y, 0),
                            glm::normalize(dir * normals[r].x + glm::vec3(0, normals[r].y, 0)),
                            {static_cast<float>(s) / static_cast<float>(segments),
                             static_cast<float>(r) / static_cast<float>(rings - 1)}});
    }
  const auto row = static_cast<std::uint32_t>(segments + 1);
  for (std::uint32_t r = 0; r + 1 < rings; ++r)
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
      const std::uint32_t a = r * row + s, b = a + 1, c = a + row, d = c + 1;
      for (std::uint32_t i : {a, b, d, a, d, c}) m.indices.push_back(i);
    }
  return m;
}

// Rings of a sphere of `radius` whose upper half is lifted by `lift` and lower
// half lowered by it (a capsule; 0 for a sphere).
MeshPart Rounded(float radius, float lift, int rings, int segments) {
  std::vector<glm::vec2> profile, normals;
  for (int i = 0; i <= rings; ++i) {
    const float a = -kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(rings);
    const glm::vec2 n(std::cos(a), std::sin(a));
    const float y = n.y * radius + (i * 2 < rings ? -lift : i * 2 > rings ? lift : 0);
    if (lift > 0 && i * 2 == rings) {
      profile.push_back({radius, -lift});
      normals.push_back({1, 0});
      profile.push_back({radius, lift});
      normals.push_back({1, 0});
      continue;
    }
    profile.push_back({n.x * radius, y});
    normals.push_back(n);
  }
  return Lathe(profile, normals, segments);
}

MeshPart Cylinder(int segments) {
  // The side, then each cap as a ring shrunk to its centre with a flat normal.
  MeshPart m = Lathe({{0, -1}, {0.5f, -1}, {0.5f, -1}, {0.5f, 1}, {0.5f, 1}, {0, 1}},
                     {{0, -1}, {0, -1}, {1, 0}, {1, 0}, {0, 1}, {0, 1}}, segments);
  return m;
}

}  // namespace

MeshData BuildShape(MeshShape shape) {
  MeshData data;
  switch (shape) {
    case MeshShape::kBox:
      data.parts.push_back(Box());
      break;
    case MeshShape::kSphere:
      data.parts.push_back(Rounded(0.5f, 0, 16, 24));
      break;
    case MeshShape::kCapsule:
      data.parts.push_back(Rounded(0.5f, 0.5f, 16, 24));
      break;
    case MeshShape::kCylinder:
      data.parts.push_back(Cylinder(24));
      break;
    case MeshShape::kPlane:
      data.parts.push_back(Plane());
      break;
    case MeshShape::kModel:
      break;
  }
  return data;
}

}  // namespace sl
