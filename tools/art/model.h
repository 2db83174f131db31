#pragma once
// A model as the generator builds it: one mesh per material slot (slot n is
// primitive n of the file), an optional skeleton with its clips, and named
// empty nodes (the `Muzzle`) under joints.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "mesh.h"
#include "skeleton.h"

namespace art {

struct Material {
  std::string name;
  vec4 color{1};        // linear RGBA
  float roughness = 0.8f;
  float metallic = 0;
  std::string texture;  // a texture's name (content/textures/<name>.png), or none
};

struct Marker {
  std::string name;
  std::string joint;  // the joint it hangs from; empty on a static model
  vec3 at{0};         // its place in the bind pose, in the model
};

struct Model {
  std::string name;
  std::vector<Material> slots;
  std::vector<Mesh> parts;
  std::optional<Skeleton> skeleton;
  std::vector<Clip> clips;
  std::vector<Marker> markers;

  Model(std::string model_name, std::vector<Material> materials)
      : name(std::move(model_name)), slots(std::move(materials)), parts(slots.size()) {}
  // The slot of that material name; throws when there is none.
  Mesh& operator[](const std::string& slot);
  // Adds a part rigidly bound to a joint (skinned models).
  void Add(const std::string& slot, Mesh m, const std::string& joint);
  void Add(const std::string& slot, Mesh m) { (*this)[slot].Append(m); }
  std::size_t Triangles() const;
  // Every skinned part's weights shared at a joint (see BlendAtJoint).
  void Blend(const std::string& child, const std::string& parent, vec3 axis, float radius,
             float reach);
  // Where a marker is in a clip's pose at time t.
  vec3 MarkerAt(const std::string& marker, const Clip& clip, float t) const;
};

// Writes the model as glTF binary (mirrored into glTF's axes) at `path`.
// Throws when a rule of the art contract is broken (a face that points
// against its normals, weights that do not add up, a clip with no keys).
void WriteGlb(const Model& model, const std::filesystem::path& path);

}  // namespace art
