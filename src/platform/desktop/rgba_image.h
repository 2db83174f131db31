#pragma once
// A frame read back from the window: 8-bit RGBA, rows from the top.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace sl {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  // x from the left, y from the top.
  glm::u8vec4 At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)) *
                          4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
  }
  // Writes a PNG; throws DesktopError when the file cannot be written.
  void WritePng(const std::string& path) const;
};

}  // namespace sl
