#pragma once
// The shape a MeshFilter gives its object, declared in content/assets.json:
//   "Mesh": {"Crate": {"shape": "box"}, "Ball": {"shape": "sphere"},
//            "Heli": {"model": "models/helicopter.gltf"}}
//
// A shape is one of the procedural unit shapes (box, sphere, capsule,
// cylinder, plane), each about one metre across at scale 1 and centred on
// its object; a model names a glTF file in the content folder. Headless a
// mesh is this description; the desktop renderer builds the vertices.

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/asset.h"

namespace sl {

enum class MeshShape { kBox, kSphere, kCapsule, kCylinder, kPlane, kModel };

class Mesh : public Asset {
 public:
  static constexpr std::string_view kKind = "Mesh";

  Mesh(std::string name, MeshShape shape, std::string model = {})
      : Asset(std::move(name)), shape_(shape), model_(std::move(model)) {}
  std::string_view kind() const override { return kKind; }
  // The asset kind's declaration, for the render kind's install.
  static std::unique_ptr<Asset> Declare(const std::string& name, const nlohmann::json& props);

  MeshShape shape() const { return shape_; }
  // The glTF file, relative to the content folder; empty for a shape.
  const std::string& model() const { return model_; }

  // Throws std::runtime_error with the reason when the declaration is wrong.
  static std::unique_ptr<Mesh> FromJson(const std::string& name, const nlohmann::json& props);
  // "box", "sphere", ... (the declaration's words); "model" for a model.
  static std::string_view ShapeName(MeshShape shape);

 private:
  MeshShape shape_;
  std::string model_;
};

}  // namespace sl
