#pragma once
// Vertices of the procedural unit shapes for the renderer, on the CPU side. In
// our left-handed axes (x right, y up, z forward) triangles wind clockwise
// seen from outside. (Model files are read by the render kind,
// platform/render/model_file.h, in the same axes and winding.)

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/mesh.h"

namespace sl {

struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

struct MeshPart {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
};

// A shape is one or more parts; part n is drawn with the renderer's material n
// (the last material for parts beyond the list).
struct MeshData {
  std::vector<MeshPart> parts;
  std::size_t triangleCount() const {
    std::size_t n = 0;
    for (const MeshPart& p : parts) n += p.indices.size() / 3;
    return n;
  }
};

// The unit shapes: a box of side 1, a sphere of diameter 1, a capsule 2 high
// and 1 across, a cylinder 2 high and 1 across (all centred), a plane of
// 10 × 10 facing up.
MeshData BuildShape(MeshShape shape);

}  // namespace sl
