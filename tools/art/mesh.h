#pragma once
// Mesh building in game axes (x right, y up, z forward, metres). Every shape
// comes with normals and texture coordinates; coordinates are in metres
// (u around or across, v up or along) so a tiling texture keeps its scale on
// every part, and a caller scales them where a texture should repeat slower.
//
// Winding: a triangle's front is the side its normal (b - a) x (c - a) points
// to, as the game reads it; the writer reverses it for glTF with the mirror.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace art {

using glm::mat4;
using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

struct Vertex {
  vec3 p{0};
  vec3 n{0, 1, 0};
  vec2 uv{0};
  glm::u16vec4 joints{0};
  vec4 weights{1, 0, 0, 0};
};

struct Mesh {
  std::vector<Vertex> v;
  std::vector<std::uint32_t> idx;

  std::size_t Triangles() const { return idx.size() / 3; }
  Mesh& Append(const Mesh& other);
  // Positions by the matrix, normals by its inverse transpose (winding is
  // reversed when the matrix mirrors).
  Mesh& Transform(const mat4& m);
  Mesh& Move(vec3 by) { return Transform(glm::translate(mat4(1), by)); }
  // Turns by Euler angles in degrees, x then y then z (see Rotation).
  Mesh& Turn(vec3 degrees);
  Mesh& Scale(vec3 s) { return Transform(glm::scale(mat4(1), s)); }
  Mesh& ScaleUV(float s);
  // Rigidly on one joint.
  Mesh& Bind(int joint);
  Mesh& FlipFaces();

  // Adds a vertex, returns its index.
  std::uint32_t Add(vec3 p, vec3 n, vec2 uv);
  void Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
  // A flat quad or triangle with its own vertices: its normal from the corners.
  void FlatQuad(vec3 a, vec3 b, vec3 c, vec3 d, float uv_scale = 1);
  void FlatTri(vec3 a, vec3 b, vec3 c, float uv_scale = 1);
};

// A rotation from Euler angles in degrees applied x, then y, then z
// (R = Rz * Ry * Rx). About +x a positive angle tips +z towards -y (a nose
// down); about +y it turns +z towards +x (to the right); about +z it turns +x
// towards +y.
quat Rotation(vec3 degrees);
// The rotation taking unit vector `from` onto `to` the short way.
quat Between(vec3 from, vec3 to);
mat4 Place(vec3 at, vec3 degrees = vec3(0));

// ---- Shapes (centred on the origin unless said otherwise) ----

// A box of the given size; faces flat, uv in metres across each face.
Mesh Box(vec3 size);
// A box whose edges are chamfered by `bevel` (flat facets, reads rounded).
Mesh BevelBox(vec3 size, float bevel);
// A cylinder along y from -h/2 to h/2; smooth sides, flat caps.
Mesh Cylinder(float radius, float height, int segments, bool caps = true);
// A truncated cone along y from y0 (radius r0) to y1 (radius r1).
Mesh Cone(float r0, float r1, float y0, float y1, int segments, bool caps = true);
// A thick-walled pipe along y (outer and inner walls, rings at the ends).
Mesh Tube(float outer, float inner, float height, int segments);
// A sphere; `from`..`to` are polar angles in degrees from the top (0..180:
// all of it, 0..90: the upper half).
Mesh Sphere(float radius, int segments, int rings, float from = 0, float to = 180);
// A capsule along y, its two hemispheres' centres `length` apart.
Mesh Capsule(float radius, float length, int segments, int rings);
// The profile (x, y) turned about y: x is the radius. Open ends stay open
// unless the profile starts or ends on the axis.
Mesh Lathe(const std::vector<vec2>& profile, int segments, float from_deg = 0,
           float to_deg = 360);
// A simple polygon in the xy plane (either winding, concave too) extruded
// along z from -depth/2 to depth/2: flat caps and one flat face per edge.
Mesh Extrude(const std::vector<vec2>& polygon, float depth);
// A tapered limb between two points: a cone with rounded-ish ends
// (`segments` round, the ends closed by caps).
Mesh Limb(vec3 a, vec3 b, float ra, float rb, int segments);
// A flat grid in the xz plane (normal +y), `nx` by `nz` quads.
Mesh Grid(float sx, float sz, int nx, int nz);

// Triangulates a simple polygon (ear clipping); indices into `polygon`,
// each triangle counter-clockwise in the polygon's own plane.
std::vector<std::uint32_t> Triangulate(const std::vector<vec2>& polygon);

}  // namespace art
