/*
 * Saves an RgbaImage as a PNG through stb, its rows packed at width * 4 bytes.
 */
#include "platform/desktop/rgba_image.h"

#include <stb_image_write.h>

#include "platform/desktop/desktop_error.h"

namespace sl {

void RgbaImage::WritePng(const std::string& path) const {
  if (!stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4))
    throw DesktopError(path + ": the picture could not be written");
}

}  // namespace sl
