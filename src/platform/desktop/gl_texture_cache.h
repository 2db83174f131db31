#pragma once
// The OpenGL textures of the content's pictures (sprites and textures), made
// when first drawn: the picture's art painted, its PNG file decoded, or, with
// neither, a plain panel of its size. Kept while the picture lives; a
// picture of an engine that is gone is dropped at the next Purge.
//
// A picture file is decoded (stb_image) and uploaded once, whichever
// textures, sprites or model materials name it, and kept as long as the
// cache: every texture repeats, is mipmapped and filtered trilinearly, and
// anisotropically (up to kMaxAnisotropy) where a graphics card's GL offers it
// (not under a software rasteriser, where it costs more than it shows).

#include <filesystem>
#include <map>

#include <epoxy/gl.h>

#include "platform/core/ref.h"
#include "platform/render/pixel_image.h"

namespace sl {

class GlTextureCache {
 public:
  // Anisotropic filtering past this costs Mesa's software renderer more than
  // it shows on a phone-sized screen.
  static constexpr float kMaxAnisotropy = 4;

  // `content_dir` resolves a picture's relative path.
  explicit GlTextureCache(std::filesystem::path content_dir);
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  // The texture of a picture; the white texture for null. Throws DesktopError
  // when a picture's file cannot be read.
  GLuint Get(const PixelImage* image);
  // The texture of a picture file (a model material's); the white texture for
  // an empty path. Throws DesktopError "FILE: REASON" when it cannot be read.
  GLuint GetFile(const std::filesystem::path& file);
  GLuint white() const { return white_; }
  // Drops the textures of pictures that are gone (files stay).
  void Purge();
  // The textures kept (the white one aside).
  std::size_t size() const;
  // How many textures were made so far (the white one aside).
  std::size_t made() const { return made_; }
  // The anisotropy textures are filtered with (1: none).
  float anisotropy() const { return anisotropy_; }

  // Uploads RGBA rows (top first) as a texture that repeats and is mipmapped.
  GLuint Upload(const std::uint8_t* rgba, int width, int height) const;

 private:
  struct Entry {
    Ref<PixelImage> image;
    GLuint texture = 0;
    bool shared = false;  // a file's, kept in files_
  };
  std::filesystem::path content_dir_;
  std::map<const PixelImage*, Entry> textures_;
  std::map<std::filesystem::path, GLuint> files_;
  GLuint white_ = 0;
  std::size_t made_ = 0;
  float anisotropy_ = 1;
};

}  // namespace sl
