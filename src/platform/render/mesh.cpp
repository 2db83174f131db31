/*
 * Turns a content declaration into a Mesh and hands out a model's data on demand. Declare goes
 * through FromJson, which accepts either one of the named shapes or a glTF path and throws on
 * anything else. Building a mesh only fixes its path; LoadModel reads the file later through
 * SharedModel and keeps the result in data_.
 */
#include "platform/render/mesh.h"

#include <array>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/render/asset_declaration.h"
#include "platform/render/model_file.h"

namespace sl {

namespace {
// kModel is left out, so {"shape": "model"} is refused like an unknown word; a new shape has to be
// added here and in ShapeName before it can be declared.
constexpr std::array<MeshShape, 5> kShapes = {MeshShape::kBox, MeshShape::kSphere,
                                              MeshShape::kCapsule, MeshShape::kCylinder,
                                              MeshShape::kPlane};
}  // namespace

Mesh::Mesh(std::string name, MeshShape shape, std::string model)
    : Asset(std::move(name)), shape_(shape), model_(std::move(model)) {
  if (!model_.empty()) model_path_ = AssetFolder::Resolve(model_);
}

Mesh::~Mesh() = default;

std::shared_ptr<const ModelData> Mesh::LoadModel(const std::filesystem::path& content_dir) const {
  if (shape_ != MeshShape::kModel)
    throw std::logic_error("mesh \"" + name() + "\" is a shape, not a model");
  // data_ is set only once SharedModel has returned, so a failed read leaves it null and the next
  // call tries again. After a success `content_dir` is no longer looked at.
  if (!data_)
    data_ = SharedModel(
        model_path_.is_absolute() || content_dir.empty() ? model_path_ : content_dir / model_path_);
  return data_;
}

std::string_view Mesh::ShapeName(MeshShape shape) {
  switch (shape) {
    case MeshShape::kBox:
      return "box";
    case MeshShape::kSphere:
      return "sphere";
    case MeshShape::kCapsule:
      return "capsule";
    case MeshShape::kCylinder:
      return "cylinder";
    case MeshShape::kPlane:
      return "plane";
    case MeshShape::kModel:
      return "model";
  }
  return "?";
}

std::unique_ptr<Mesh> Mesh::FromJson(const std::string& name, const nlohmann::json& props) {
  render_declaration::ExpectKeys(props, kKind, {"shape", "model"});
  const bool has_shape = props.contains("shape");
  const bool has_model = props.contains("model");
  // Equal flags mean both keys or neither, and both cases are refused.
  if (has_shape == has_model)
    throw std::runtime_error(
        "a Mesh is declared by either \"shape\" (box, sphere, capsule, cylinder or plane) or "
        "\"model\" (a glTF file in the content folder)");
  if (has_model) {
    const nlohmann::json& model = props["model"];
    if (!model.is_string() || model.get_ref<const std::string&>().empty())
      throw std::runtime_error("\"model\" needs the path of a glTF file, got " + model.dump());
    return std::make_unique<Mesh>(name, MeshShape::kModel, model.get<std::string>());
  }
  const nlohmann::json& shape = props["shape"];
  if (shape.is_string())
    for (MeshShape s : kShapes)
      if (shape.get_ref<const std::string&>() == ShapeName(s))
        return std::make_unique<Mesh>(name, s);
  throw std::runtime_error(
      "\"shape\" is one of \"box\", \"sphere\", \"capsule\", \"cylinder\", \"plane\", got " +
      shape.dump());
}

std::unique_ptr<Asset> Mesh::Declare(const std::string& name, const nlohmann::json& props) {
  return FromJson(name, props);
}

}  // namespace sl
