#pragma once
// The OpenGL textures of the content's pictures (sprites and textures), made
// when first drawn: the picture's art painted, its PNG file read, or, with
// neither, a plain panel of its size. Kept while the picture lives; a
// picture of an engine that is gone is dropped at the next Purge.

#include <filesystem>
#include <map>

#include <epoxy/gl.h>

#include "platform/core/ref.h"
#include "platform/render/pixel_image.h"

namespace sl {

class GlTextureCache {
 public:
  explicit GlTextureCache(std::filesystem::path content_dir);
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  // The texture of a picture; the white texture for null. Throws DesktopError
  // when a picture's file cannot be read.
  GLuint Get(const PixelImage* image);
  GLuint white() const { return white_; }
  // Drops the textures of pictures that are gone.
  void Purge();
  std::size_t size() const { return textures_.size(); }
  // How many textures were made so far (the white one aside).
  std::size_t made() const { return made_; }

  // Uploads RGBA rows (top first) as a texture that repeats and is mipmapped.
  static GLuint Upload(const std::uint8_t* rgba, int width, int height);

 private:
  struct Entry {
    Ref<PixelImage> image;
    GLuint texture = 0;
  };
  std::filesystem::path content_dir_;
  std::map<const PixelImage*, Entry> textures_;
  GLuint white_ = 0;
  std::size_t made_ = 0;
};

}  // namespace sl
