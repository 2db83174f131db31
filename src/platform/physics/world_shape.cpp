#include "platform/physics/world_shape.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace sl {
namespace {

// 16 around and 8 from pole to pole: a chord sags 1 - cos(pi / 16), under
// 2 % of the radius.
constexpr int kSegments = 16;
constexpr int kRings = 8;

void AppendBox(const WorldShape& s, std::vector<glm::vec3>& out) {
  glm::vec3 corner[8];
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
    corner[i] = s.center + s.rotation * (sign * s.halfExtents);
  }
  // Each face as four corners going round it so that the face's outward
  // normal follows the right-hand rule.
  static constexpr int kFaces[6][4] = {{1, 3, 7, 5}, {0, 4, 6, 2}, {2, 6, 7, 3},
                                       {0, 1, 5, 4}, {4, 5, 7, 6}, {0, 2, 3, 1}};
  for (const auto& f : kFaces) {
    out.insert(out.end(), {corner[f[0]], corner[f[1]], corner[f[2]]});
    out.insert(out.end(), {corner[f[0]], corner[f[2]], corner[f[3]]});
  }
}

// A sphere split at its equator, the halves `half_gap` above and below the
// centre along the shape's y axis: a capsule, or a sphere for a gap of 0.
void AppendRounded(const WorldShape& s, float half_gap, std::vector<glm::vec3>& out) {
  struct Ring {
    float latitude;
    float shift;
  };
  std::vector<Ring> rings;
  for (int i = 0; i <= kRings; ++i) {
    const float latitude = glm::half_pi<float>() - glm::pi<float>() * i / kRings;
    if (i == kRings / 2 && half_gap > 0) {
      rings.push_back({latitude, half_gap});
      rings.push_back({latitude, -half_gap});
    } else {
      rings.push_back({latitude, i < kRings / 2 ? half_gap : -half_gap});
    }
  }
  auto point = [&](const Ring& ring, int segment) {
    const float around = glm::two_pi<float>() * segment / kSegments;
    const float c = std::cos(ring.latitude);
    const glm::vec3 local(s.radius * c * std::cos(around),
                          s.radius * std::sin(ring.latitude) + ring.shift,
                          s.radius * c * std::sin(around));
    return s.center + s.rotation * local;
  };
  for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
    for (int k = 0; k < kSegments; ++k) {
      const glm::vec3 a = point(rings[r], k), b = point(rings[r], k + 1);
      const glm::vec3 c = point(rings[r + 1], k), d = point(rings[r + 1], k + 1);
      // Going down from the top with the segment angle rising about y, the
      // order a, b, c faces outwards; triangles that collapse at a pole are left out.
      if (r != 0) out.insert(out.end(), {a, b, c});
      if (r + 2 != rings.size()) out.insert(out.end(), {b, d, c});
    }
  }
}

}  // namespace

void AppendTriangles(const WorldShape& shape, std::vector<glm::vec3>& out) {
  switch (shape.kind) {
    case ShapeKind::kBox:
      AppendBox(shape, out);
      break;
    case ShapeKind::kSphere:
      AppendRounded(shape, 0, out);
      break;
    case ShapeKind::kCapsule:
      AppendRounded(shape, std::max(0.0f, shape.height / 2 - shape.radius), out);
      break;
    case ShapeKind::kMesh:
      out.insert(out.end(), shape.triangles.begin(), shape.triangles.end());
      break;
  }
}

}  // namespace sl
