#pragma once
// A picture a UI image shows, declared in content/assets.json:
//   "Sprite": {"SoundOn": {"size": [128, 128]}}

#include <string_view>

#include "platform/render/pixel_image.h"

namespace sl {

class Sprite : public PixelImage {
 public:
  static constexpr std::string_view kKind = "Sprite";
  using PixelImage::PixelImage;
  std::string_view kind() const override { return kKind; }
};

}  // namespace sl
