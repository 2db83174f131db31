#pragma once
// What sprites and textures share: a picture known by its name and its size
// in pixels, declared in content/assets.json with {"size": [w, h]} and,
// optionally, where its pixels come from: "art", layers drawn in code
// (platform/render/pixel_art.h), or "file", a PNG in the content folder.
// Headless the pixels are never made; the desktop renderer paints the art,
// reads the file, or, with neither, shows a plain grey panel of that size.

#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/asset.h"
#include "platform/render/asset_declaration.h"
#include "platform/render/pixel_art.h"

namespace sl {

class PixelImage : public Asset {
 public:
  // [Limits: both sides >= 1 pixel]
  PixelImage(std::string name, glm::ivec2 size) : Asset(std::move(name)), size_(size) {}

  glm::ivec2 size() const { return size_; }
  int width() const { return size_.x; }
  int height() const { return size_.y; }

  const std::optional<PixelArt>& art() const { return art_; }
  void SetArt(PixelArt art) { art_ = std::move(art); }
  // Relative to the content folder; empty when none was given.
  const std::string& file() const { return file_; }
  void SetFile(std::string file) { file_ = std::move(file); }

  // The declaration of the asset kind of I (a PixelImage with a kKind).
  template <class I>
  static std::unique_ptr<Asset> Declare(const std::string& name, const nlohmann::json& props) {
    render_declaration::ExpectKeys(props, I::kKind, {"size", "art", "file"});
    auto image = std::make_unique<I>(name, render_declaration::ReadPixelSize(props, I::kKind));
    image->ReadSource(props);
    return image;
  }

 private:
  // "art" or "file", not both; throws std::runtime_error with the reason.
  void ReadSource(const nlohmann::json& props);

  glm::ivec2 size_;
  std::optional<PixelArt> art_;
  std::string file_;
};

}  // namespace sl
