#pragma once
// What sprites and textures share: a picture known by its name and its size
// in pixels, declared in content/assets.json with {"size": [w, h]} and,
// optionally, where its pixels come from: "art", layers drawn in code
// (platform/render/pixel_art.h), or "file", a PNG in the content folder.
// Headless the pixels are never made; the desktop renderer paints the art,
// reads the file, or, with neither, shows a plain grey panel of that size.
//
// A texture from a file takes its size from the file's header, read when it
// is declared (texture.h); a sprite from a file keeps its declared size.

#include <filesystem>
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
  // Relative to the content folder, as declared; empty when none was given.
  const std::string& file() const { return file_; }
  // The file in the folder that declared it (AssetFolder), or as given when
  // set by code; a reader resolves a relative one against its content folder.
  const std::filesystem::path& path() const { return path_; }
  void SetFile(std::string file) {
    path_ = AssetFolder::Resolve(file);
    file_ = std::move(file);
  }

  // The declaration of the asset kind of I (a PixelImage with a kKind).
  template <class I>
  static std::unique_ptr<Asset> Declare(const std::string& name, const nlohmann::json& props) {
    render_declaration::ExpectKeys(props, I::kKind, {"size", "art", "file"});
    auto image = std::make_unique<I>(name, glm::ivec2(1));
    image->ReadSource(props);
    image->size_ = render_declaration::ReadPixelSize(props, I::kKind);
    return image;
  }

 protected:
  // "art" or "file", not both; throws std::runtime_error with the reason.
  void ReadSource(const nlohmann::json& props);
  void SetSize(glm::ivec2 size) { size_ = size; }

 private:
  glm::ivec2 size_;
  std::optional<PixelArt> art_;
  std::string file_;
  std::filesystem::path path_;
};

}  // namespace sl
