#pragma once
// A picture a material draws with, declared in content/assets.json:
//   "Texture": {"CrosshairIdle": {"size": [64, 64]}}
// Headless it is its name and size in pixels.

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/core/asset.h"

namespace sl {

class Texture : public Asset {
 public:
  static constexpr std::string_view kKind = "Texture";
  // [Limits: both sides >= 1 pixel]
  Texture(std::string name, glm::ivec2 size) : Asset(std::move(name)), size_(size) {}
  std::string_view kind() const override { return kKind; }

  glm::ivec2 size() const { return size_; }
  int width() const { return size_.x; }
  int height() const { return size_.y; }

 private:
  glm::ivec2 size_;
};

}  // namespace sl
