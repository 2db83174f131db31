#pragma once
// How a renderer draws: named float properties ("_Progress") and texture
// properties ("_MainTex"), declared in content/assets.json:
//   "Material": {"BossBody": {"floats": {"_Progress": 1}, "textures": {"_MainTex": "BossSkin"}}}
//
// A declared material is shared: every renderer that names it, and every
// field that holds it, sees a change to it. A renderer makes its own copy (an
// instance) when asked for its material (Renderer::material), so that a change
// to one renderer's look leaves the others alone; instances are not found by
// name and live as long as their renderer (hold a Ref<Material> to outlive it).

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/asset.h"

namespace sl {

class Texture;

class Material : public Asset {
 public:
  static constexpr std::string_view kKind = "Material";
  static constexpr std::string_view kMainTexture = "_MainTex";

  explicit Material(std::string name) : Asset(std::move(name)) {}
  std::string_view kind() const override { return kKind; }
  // The asset kind's declaration in a content file.
  static std::unique_ptr<Asset> Declare(const std::string& name, const nlohmann::json& props);

  // A copy with the same properties, marked as an instance.
  std::unique_ptr<Material> MakeInstance(std::string name) const;
  bool isInstance() const { return instance_; }

  bool HasFloat(std::string_view property) const;
  // 0 for a property the material does not have.
  float GetFloat(std::string_view property) const;
  // Adds the property when the material does not have it yet.
  void SetFloat(std::string_view property, float value);

  bool HasTexture(std::string_view property) const;
  // Null for a property the material does not have or that holds no texture.
  // A texture named in the declaration is looked up in the current engine's
  // assets when first read, since the manifest may declare it after the
  // material; a name the assets lack throws std::runtime_error.
  Texture* GetTexture(std::string_view property) const;
  void SetTexture(std::string_view property, Texture* texture);
  Texture* mainTexture() const { return GetTexture(kMainTexture); }
  void SetMainTexture(Texture* texture) { SetTexture(kMainTexture, texture); }

  const std::map<std::string, float, std::less<>>& floats() const { return floats_; }

  // For the declaration: the texture is found by name on first read.
  void SetTextureByName(std::string_view property, std::string texture_name);

 private:
  struct TextureSlot {
    Texture* texture = nullptr;
    std::string pending;  // a declared name not yet looked up
  };

  std::map<std::string, float, std::less<>> floats_;
  mutable std::map<std::string, TextureSlot, std::less<>> textures_;
  bool instance_ = false;
};

}  // namespace sl
