#pragma once
// The shape a MeshFilter (or a SkinnedMeshRenderer) gives its object, declared
// in content/assets.json:
//   "Mesh": {"Crate": {"shape": "box"}, "Ball": {"shape": "sphere"},
//            "Soldier": {"model": "models/soldier.glb"}}
//
// A shape is one of the procedural unit shapes (box, sphere, capsule,
// cylinder, plane), each about one metre across at scale 1 and centred on
// its object; a model names a glTF file in the content folder that declared
// it. Headless a mesh is this description: the model is read (model_file.h)
// only when something asks for it (the window build, the content check, a
// test), once, and shared by every mesh that names the same file.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/asset.h"

namespace sl {

enum class MeshShape { kBox, kSphere, kCapsule, kCylinder, kPlane, kModel };

struct ModelData;

class Mesh : public Asset {
 public:
  static constexpr std::string_view kKind = "Mesh";

  // A model's file is found in the folder being declared (AssetFolder), or
  // as given outside a content read.
  Mesh(std::string name, MeshShape shape, std::string model = {});
  ~Mesh() override;
  std::string_view kind() const override { return kKind; }
  // The asset kind's declaration, for the render kind's install.
  static std::unique_ptr<Asset> Declare(const std::string& name, const nlohmann::json& props);

  MeshShape shape() const { return shape_; }
  // The glTF file as declared, relative to the content folder; empty for a shape.
  const std::string& model() const { return model_; }
  // The file in the folder that declared it (a relative one is resolved
  // against the reader's content folder).
  const std::filesystem::path& modelPath() const { return model_path_; }
  bool isModel() const { return shape_ == MeshShape::kModel; }

  // The model's data, read on the first call and kept (shared with every
  // mesh naming the file). Throws ModelFileError when the file cannot be
  // read (then again on the next call), std::logic_error for a shape.
  // `content_dir` resolves a relative modelPath().
  std::shared_ptr<const ModelData> LoadModel(const std::filesystem::path& content_dir = {}) const;
  // The model's data when something has read it already, else null: for
  // looks that use a model only where one is drawn (never read headless).
  const ModelData* loadedModel() const { return data_.get(); }

  // Throws std::runtime_error with the reason when the declaration is wrong.
  static std::unique_ptr<Mesh> FromJson(const std::string& name, const nlohmann::json& props);
  // "box", "sphere", ... (the declaration's words); "model" for a model.
  static std::string_view ShapeName(MeshShape shape);

 private:
  MeshShape shape_;
  std::string model_;
  std::filesystem::path model_path_;
  mutable std::shared_ptr<const ModelData> data_;
};

}  // namespace sl
