/*
 * Makes a GL texture for a picture on first request and returns the same name afterwards. One map
 * is keyed by picture address, the other by normalised file path. A picture that comes from a file
 * borrows the file map's texture and is marked shared, so the texture is deleted once, by its
 * owner. Each picture entry holds a Ref that tests false when the picture is gone, which Get and
 * Purge use to drop stale entries. A current GL context is needed from construction to
 * destruction.
 */
#include "platform/desktop/gl_texture_cache.h"

#include <stb_image.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/desktop/desktop_error.h"

namespace sl {

namespace {

// A neutral panel: what a picture without art or file shows, so it is seen.
std::vector<std::uint8_t> Placeholder(glm::ivec2 size) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(size.x) *
                                static_cast<std::size_t>(size.y) * 4);
  // The frame is a sixteenth of the shorter side but at least one pixel: 64 by 32 gives 2, and 8
  // by 8 gives 1 instead of 0.
  const int edge = std::max(1, std::min(size.x, size.y) / 16);
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x) {
      const bool border = x < edge || y < edge || x >= size.x - edge || y >= size.y - edge;
      std::uint8_t* p = &out[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) +
                              static_cast<std::size_t>(x)) *
                             4];
      p[0] = p[1] = p[2] = border ? 220 : 120;
      p[3] = 255;
    }
  return out;
}

bool SoftwareRasteriser() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // glGetString returns null on an error, and a string_view must not be built from that.
  if (name == nullptr) return false;
  const std::string_view renderer(name);
  for (std::string_view soft : {"llvmpipe", "softpipe", "SwiftShader"})
    if (renderer.find(soft) != std::string_view::npos) return true;
  return false;
}

}  // namespace

GlTextureCache::GlTextureCache(std::filesystem::path content_dir)
    : content_dir_(std::move(content_dir)) {
  // A graphics card filters anisotropically almost for free; a software
  // rasteriser pays for it on every texel it fetches (it doubled the heaviest
  // level's frame under llvmpipe), so there the textures go without.
  if (!SoftwareRasteriser() &&
      (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
       epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic"))) {
    // Starts at 1, so a query that fails leaves the filtering off. A driver offering 16 is held to
    // kMaxAnisotropy, 4.
    GLfloat most = 1;
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
    anisotropy_ = std::clamp(most, 1.0f, kMaxAnisotropy);
  }
  const std::uint8_t white[4] = {255, 255, 255, 255};
  // Made after anisotropy_ is settled, because Upload reads it.
  white_ = Upload(white, 1, 1);
}

GlTextureCache::~GlTextureCache() {
  for (auto& [image, entry] : textures_)
    if (!entry.shared) glDeleteTextures(1, &entry.texture);
  for (auto& [file, texture] : files_) glDeleteTextures(1, &texture);
  glDeleteTextures(1, &white_);
}

// Leaves the new texture bound to the active unit, so a caller must bind its own again before
// drawing.
GLuint GlTextureCache::Upload(const std::uint8_t* rgba, int width, int height) const {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // GL's rows go from the bottom: flip, so v = 0 is the picture's bottom.
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> flipped(row * static_cast<std::size_t>(height));
  // With three rows, output row 0 is source row 2, row 1 stays and row 2 is source row 0.
  for (int y = 0; y < height; ++y)
    std::copy_n(rgba + static_cast<std::size_t>(height - 1 - y) * row, row,
                flipped.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row));
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               flipped.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  if (anisotropy_ > 1) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy_);
  return id;
}

GLuint GlTextureCache::GetFile(const std::filesystem::path& file) {
  if (file.empty()) return white_;
  // Normalising lets "a/../b.png" and "b.png" share one texture. It works on the text alone and
  // does not follow links on disk.
  const std::filesystem::path path = (content_dir_ / file).lexically_normal();
  if (auto it = files_.find(path); it != files_.end()) return it->second;
  int w = 0, h = 0, channels = 0;
  // The last argument asks for four channels whatever the file holds, as Upload expects RGBA.
  stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
  // Thrown before anything is stored, so a later request tries the file again.
  if (!pixels) throw DesktopError(path.string() + ": " + stbi_failure_reason());
  const GLuint id = Upload(pixels, w, h);
  stbi_image_free(pixels);
  ++made_;
  files_.emplace(path, id);
  return id;
}

GLuint GlTextureCache::Get(const PixelImage* image) {
  if (!image) return white_;
  auto it = textures_.find(image);
  if (it != textures_.end()) {
    // A live Ref proves the entry belongs to this picture and not to an earlier one at the same
    // address.
    if (it->second.image) return it->second.texture;
    // Another picture at a freed address.
    if (!it->second.shared) glDeleteTextures(1, &it->second.texture);
    textures_.erase(it);
  }
  GLuint id = 0;
  bool shared = false;
  if (image->art()) {
    const std::vector<std::uint8_t> pixels = image->art()->Paint(image->size());
    id = Upload(pixels.data(), image->width(), image->height());
    ++made_;
  } else if (!image->file().empty()) {
    id = GetFile(image->path());
    // The file map owns this texture, and GetFile has already counted it in made_ if it was new.
    shared = true;
  } else {
    const std::vector<std::uint8_t> pixels = Placeholder(image->size());
    id = Upload(pixels.data(), image->width(), image->height());
    ++made_;
  }
  // Stored last, so a throw above leaves no half-made entry. A stale entry must be erased by now,
  // since emplace would keep the old one.
  textures_.emplace(image, Entry{Ref<PixelImage>(const_cast<PixelImage*>(image)), id, shared});
  return id;
}

std::size_t GlTextureCache::size() const {
  std::size_t n = files_.size();
  // Shared entries are already counted through files_: three pictures of one file and one painted
  // picture make 2.
  for (const auto& [image, entry] : textures_) n += entry.shared ? 0 : 1;
  return n;
}

void GlTextureCache::Purge() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.image) {
      ++it;
      continue;
    }
    if (!it->second.shared) glDeleteTextures(1, &it->second.texture);
    // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
    it = textures_.erase(it);
  }
}

}  // namespace sl
