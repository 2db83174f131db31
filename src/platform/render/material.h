#pragma once
// How a renderer draws: named float properties ("_Progress"), colour
// properties ("_Color") and texture properties ("_MainTex"), declared in
// content/assets.json:
//   "Material": {"BossBody": {"floats": {"_Progress": 1}, "colors": {"_Color": [1, 0.2, 0.2, 1]},
//                             "textures": {"_MainTex": "BossSkin"}}}
//
// The desktop renderer draws with "_Color" (white when absent) times
// "_MainTex", and dissolves the surface by "_Progress" (1, or absent, whole;
// 0 gone), "_Glossiness" (0..1) sets the highlight, and a positive
// "_TileSize" lays "_MainTex" in the world a repeat every that many metres,
// across each surface's main axis, so a scaled box tiles instead of stretching.
//
// A declared material is shared: every renderer that names it, and every
// field that holds it, sees a change to it. A renderer makes its own copy (an
// instance) when asked for its material (Renderer::material), so that a change
// to one renderer's look leaves the others alone; instances are not found by
// name and live as long as their renderer (hold a Ref<Material> to outlive it).

#include <map>
#include <memory>

#include <glm/vec4.hpp>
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
  static constexpr std::string_view kMainColor = "_Color";
  static constexpr std::string_view kProgress = "_Progress";
  // Metres per repeat of the main texture laid in the world (the window
  // build's box projection); absent or 0, the mesh's own coordinates.
  static constexpr std::string_view kTileSize = "_TileSize";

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

  bool HasColor(std::string_view property) const;
  // Opaque white for a property the material does not have.
  glm::vec4 GetColor(std::string_view property) const;
  // Adds the property when the material does not have it yet.
  void SetColor(std::string_view property, glm::vec4 value);
  glm::vec4 color() const { return GetColor(kMainColor); }
  void SetColor(glm::vec4 value) { SetColor(kMainColor, value); }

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
  std::map<std::string, glm::vec4, std::less<>> colors_;
  mutable std::map<std::string, TextureSlot, std::less<>> textures_;
  bool instance_ = false;
};

}  // namespace sl
