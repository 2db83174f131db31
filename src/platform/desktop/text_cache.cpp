/*
 * Renders lines of text with SDL2_ttf and keeps each as a single-channel GL texture. Get looks a
 * piece up by text, size and style; on a miss it draws the line with a font from Font, flips its
 * alpha and uploads it. Get stamps pieces with frame_, which EndFrame compares and then advances,
 * so EndFrame belongs once at the end of a frame. Get, EndFrame and the destructor need the GL
 * context to be current.
 */
#include "platform/desktop/text_cache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/desktop/desktop_error.h"

namespace sl {

namespace {

// The face of a font collection whose family is the Simplified Chinese one.
long ChineseFace(const std::string& path) {
  TTF_Font* probe = TTF_OpenFont(path.c_str(), 16);
  if (!probe) throw DesktopError(path + ": the font cannot be opened: " + TTF_GetError());
  const long faces = TTF_FontFaces(probe);
  TTF_CloseFont(probe);
  for (long i = 0; i < faces; ++i) {
    TTF_Font* f = TTF_OpenFontIndex(path.c_str(), 16, i);
    if (!f) continue;
    const char* family = TTF_FontFaceFamilyName(f);
    // The leading space makes SC a word of its own, as in "Noto Sans CJK SC". When no face
    // matches, face 0 serves.
    const bool chinese = family && std::strstr(family, " SC");
    TTF_CloseFont(f);
    if (chinese) return i;
  }
  return 0;
}

}  // namespace

TextCache::TextCache(std::string regular, std::string bold)
    : regular_path_(std::move(regular)), bold_path_(std::move(bold)) {
  if (TTF_Init() != 0)
    throw DesktopError(std::string("the font library does not start: ") + TTF_GetError());
  // Equal paths also tell Get that it has to embolden the regular font itself.
  if (!std::filesystem::exists(bold_path_)) bold_path_ = regular_path_;
  try {
    face_ = ChineseFace(regular_path_);
  } catch (...) {
    // A constructor that throws never reaches its destructor, so the library is shut down here.
    TTF_Quit();
    throw;
  }
}

TextCache::~TextCache() {
  for (auto& [key, piece] : pieces_) glDeleteTextures(1, &piece.texture);
  // Fonts must be closed before TTF_Quit ends the library.
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  TTF_Quit();
}

TTF_Font* TextCache::Font(int pixels, bool bold) {
  auto it = fonts_.find({pixels, bold});
  if (it != fonts_.end()) return it->second;
  const std::string& path = bold ? bold_path_ : regular_path_;
  // The face index was found in the regular file, so the bold file must list its faces in the same
  // order.
  TTF_Font* font = TTF_OpenFontIndex(path.c_str(), pixels, face_);
  if (!font) throw DesktopError(path + ": the font cannot be opened: " + TTF_GetError());
  fonts_.emplace(std::make_pair(pixels, bold), font);
  return font;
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
  TTF_Font* font = Font(pixels, bold);
  // Without a bold font file, the regular one is made bold.
  const bool made_bold = bold && bold_path_ == regular_path_;
  // Upright and italic pieces share one font object, so the style is set anew before each drawing.
  TTF_SetFontStyle(font, (made_bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
  const SDL_Color white{255, 255, 255, 255};
  // An empty line is drawn as a space, since SDL_ttf refuses text of zero width.
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, line.empty() ? " " : line.c_str(), white);
  if (!rendered) throw DesktopError(std::string("text cannot be drawn: ") + TTF_GetError());
  // On a little-endian machine this format lays bytes out as R, G, B, A, which puts alpha at
  // offset 3 below.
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
  // Rows are exactly width bytes; under GL's default alignment of 4, a row of 5 would be read as
  // 8.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, piece.size.x, piece.size.y, 0, GL_RED, GL_UNSIGNED_BYTE,
               alpha.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  ++made_;
  // Map nodes do not move, so the reference holds until EndFrame drops the piece.
  return pieces_.emplace(key, piece).first->second;
}

void TextCache::EndFrame() {
  for (auto it = pieces_.begin(); it != pieces_.end();) {
    // A piece last used in frame 10 stays through frame 310 and goes at the end of frame 311.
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
