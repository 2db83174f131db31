#pragma once
// A picture a material draws with, declared in content/assets.json:
//   "Texture": {"CrosshairIdle": {"size": [64, 64]}}

#include <string_view>

#include "platform/render/pixel_image.h"

namespace sl {

class Texture : public PixelImage {
 public:
  static constexpr std::string_view kKind = "Texture";
  using PixelImage::PixelImage;
  std::string_view kind() const override { return kKind; }
};

}  // namespace sl
