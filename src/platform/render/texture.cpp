/*
 * Builds a texture from its declaration: without a file the shared PixelImage::Declare does it
 * all, with one the PNG's header gives the size.
 */
#include "platform/render/texture.h"

#include <stdexcept>

#include "platform/render/png_header.h"

namespace sl {

std::unique_ptr<Asset> Texture::Declare(const std::string& name, const nlohmann::json& props) {
  if (!props.is_object() || !props.contains("file"))
    return PixelImage::Declare<Texture>(name, props);
  render_declaration::ExpectKeys(props, kKind, {"size", "art", "file"});
  auto texture = std::make_unique<Texture>(name, glm::ivec2(1));
  texture->ReadSource(props);
  if (props.contains("size"))
    throw std::runtime_error(
        "a Texture from a file takes its size from the file: leave out \"size\"");
  try {
    // ReadSource has set path() by now; this replaces the 1 x 1 size given at construction.
    texture->SetSize(ReadTexturePngSize(texture->path()));
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(texture->file() + ": " + e.what());
  }
  return texture;
}

}  // namespace sl
