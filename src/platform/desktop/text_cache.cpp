/*
 * Turns single lines of text into GL coverage textures and keeps them in a map keyed by text, size
 * and style. Get returns a kept piece or renders a new one, and stamps it with the current frame
 * number. EndFrame drops pieces whose stamp has grown too old, then advances that number, so it
 * belongs once after a frame's Get calls. The GL context must be current in Get, EndFrame and the
 * destructor.
 */
#include "platform/desktop/text_cache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "platform/desktop/desktop_error.h"

namespace sl {

TextCache::TextCache(std::string regular, std::string bold)
    : fonts_(std::move(regular), std::move(bold)) {}

TextCache::~TextCache() {
  for (auto& [key, piece] : pieces_) glDeleteTextures(1, &piece.texture);
}

const TextCache::Piece& TextCache::Get(const std::string& line, int pixels, bool bold,
                                       bool italic) {
  // Clamped before the key is built, so sizes 2 and 4 share one piece.
  pixels = std::clamp(pixels, 4, 512);
  const auto key = std::make_tuple(line, pixels, bold, italic);
  auto it = pieces_.find(key);
  if (it != pieces_.end()) {
    it->second.lastUsed = frame_;
    return it->second;
  }
  TTF_Font* font = fonts_.Font(pixels, bold, italic);
  const SDL_Color white{255, 255, 255, 255};
  // SDL_ttf refuses text of zero width, so an empty line is drawn as a space.
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, line.empty() ? " " : line.c_str(), white);
  if (!rendered) throw DesktopError(std::string("text cannot be drawn: ") + TTF_GetError());
  // On a little-endian machine this format lays the bytes out as R, G, B, A, which puts coverage
  // at offset 3 of each pixel.
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(rendered);
  if (!surface) throw DesktopError(std::string("text cannot be drawn: ") + SDL_GetError());
  Piece piece;
  piece.size = {surface->w, surface->h};
  piece.lastUsed = frame_;
  // Coverage alone, rows from the bottom, as GL reads them.
  std::vector<std::uint8_t> alpha(static_cast<std::size_t>(surface->w) *
                                  static_cast<std::size_t>(surface->h));
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    // Stepped by pitch, since a surface row may be padded beyond w * 4 bytes.
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) +
                      static_cast<std::ptrdiff_t>(y) * surface->pitch;
    for (int x = 0; x < surface->w; ++x)
      alpha[static_cast<std::size_t>(surface->h - 1 - y) * static_cast<std::size_t>(surface->w) +
            static_cast<std::size_t>(x)] = row[x * 4 + 3];
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  glGenTextures(1, &piece.texture);
  glBindTexture(GL_TEXTURE_2D, piece.texture);
  // The rows of `alpha` are packed. Under GL's default alignment of 4, a row 5 wide would be read
  // as 8 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, piece.size.x, piece.size.y, 0, GL_RED, GL_UNSIGNED_BYTE,
               alpha.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  ++made_;
  // A map keeps its elements in place, so the reference holds until EndFrame erases the piece.
  return pieces_.emplace(key, piece).first->second;
}

void TextCache::EndFrame() {
  for (auto it = pieces_.begin(); it != pieces_.end();) {
    // A piece last used in frame 10 survives the call ending frame 310 and goes in the one ending
    // frame 311.
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      glDeleteTextures(1, &it->second.texture);
      it = pieces_.erase(it);
    } else {
      ++it;
    }
  }
  ++frame_;
}

}  // namespace sl
