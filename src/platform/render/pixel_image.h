#pragma once
// What sprites and textures share: a picture known by its name and its size
// in pixels, declared in content/assets.json with {"size": [w, h]} and nothing
// else. Headless that is all there is of it.

#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/asset.h"
#include "platform/render/asset_declaration.h"

namespace sl {

class PixelImage : public Asset {
 public:
  // [Limits: both sides >= 1 pixel]
  PixelImage(std::string name, glm::ivec2 size) : Asset(std::move(name)), size_(size) {}

  glm::ivec2 size() const { return size_; }
  int width() const { return size_.x; }
  int height() const { return size_.y; }

  // The declaration of the asset kind of I (a PixelImage with a kKind).
  template <class I>
  static std::unique_ptr<Asset> Declare(const std::string& name, const nlohmann::json& props) {
    render_declaration::ExpectKeys(props, I::kKind, {"size"});
    return std::make_unique<I>(name, render_declaration::ReadPixelSize(props, I::kKind));
  }

 private:
  glm::ivec2 size_;
};

}  // namespace sl
