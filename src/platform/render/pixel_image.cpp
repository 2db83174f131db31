/*
 * Takes a picture's pixel source from its declaration, layered art or a file name, and leaves the
 * image unchanged when neither key is there.
 */
#include "platform/render/pixel_image.h"

#include <stdexcept>

namespace sl {

void PixelImage::ReadSource(const nlohmann::json& props) {
  const bool has_art = props.contains("art");
  const bool has_file = props.contains("file");
  if (has_art && has_file)
    throw std::runtime_error("a picture takes its pixels from \"art\" or \"file\", not both");
  if (has_art) art_ = PixelArt::FromJson(props["art"]);
  if (has_file) {
    const nlohmann::json& f = props["file"];
    if (!f.is_string() || f.get_ref<const std::string&>().empty())
      throw std::runtime_error("\"file\" needs the path of a PNG file, got " + f.dump());
    // Sets path_ as well, which Texture::Declare needs before it reads the header.
    SetFile(f.get<std::string>());
  }
}

}  // namespace sl
