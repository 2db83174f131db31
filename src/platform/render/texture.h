#pragma once
// A picture a material draws with, declared in content/assets.json:
//   "Texture": {"CrosshairIdle": {"size": [64, 64]},
//               "concrete": {"file": "textures/concrete.png"}}
//
// A texture from a file takes its size from the PNG's header, read as it is
// declared (no pixel is decoded headless); the file must be there, be a PNG,
// and have sides that are powers of two, at most 1024 (png_header.h), since
// the window build repeats it and makes its mipmaps.

#include <memory>
#include <string_view>

#include "platform/render/pixel_image.h"

namespace sl {

class Texture : public PixelImage {
 public:
  static constexpr std::string_view kKind = "Texture";
  using PixelImage::PixelImage;
  std::string_view kind() const override { return kKind; }
  // The asset kind's declaration; throws std::runtime_error with the reason.
  static std::unique_ptr<Asset> Declare(const std::string& name, const nlohmann::json& props);
};

}  // namespace sl
