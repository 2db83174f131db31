/*
 * Opens the font collection at each size and weight asked for and measures lines with those fonts.
 * The constructor picks one face index, which Font then uses for every file it opens. Measure gets
 * its font through Font, adds up the ink of the glyphs and keeps the result. Both caches are
 * mutable because const methods fill them.
 */
#include "platform/desktop/ttf_fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "platform/desktop/desktop_error.h"
#include "platform/ui/text_fit.h"

namespace sl {

namespace {

// The face of a font collection whose family is the Simplified Chinese one.
long ChineseFace(const std::string& path) {
  // Opened just to count the faces; the size has no bearing on that.
  TTF_Font* probe = TTF_OpenFont(path.c_str(), 16);
  if (!probe) throw DesktopError(path + ": the font cannot be opened: " + TTF_GetError());
  const long faces = TTF_FontFaces(probe);
  TTF_CloseFont(probe);
  for (long i = 0; i < faces; ++i) {
    TTF_Font* f = TTF_OpenFontIndex(path.c_str(), 16, i);
    if (!f) continue;
    const char* family = TTF_FontFaceFamilyName(f);
    // The name belongs to the open font, so it is tested before the font is closed.
    const bool chinese = family && std::strstr(family, " SC");
    TTF_CloseFont(f);
    if (chinese) return i;
  }
  // With no matching family, as in a plain font file, the first face is used.
  return 0;
}

}  // namespace

TtfFonts::TtfFonts(std::string regular, std::string bold)
    : regular_path_(std::move(regular)), bold_path_(std::move(bold)) {
  if (TTF_Init() != 0)
    throw DesktopError(std::string("the font library does not start: ") + TTF_GetError());
  // Equal paths are also how Font knows that it has to embolden the regular face.
  if (!std::filesystem::exists(bold_path_)) bold_path_ = regular_path_;
  try {
    face_ = ChineseFace(regular_path_);
  } catch (...) {
    // The destructor does not run when a constructor throws, so TTF_Init is balanced here.
    TTF_Quit();
    throw;
  }
}

TtfFonts::~TtfFonts() {
  // Fonts have to be closed while the library is still running.
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  TTF_Quit();
}

TTF_Font* TtfFonts::Font(int pixels, bool bold, bool italic) const {
  pixels = std::clamp(pixels, 4, 512);
  // Italic is not in the key: upright and italic text of one size and weight share a handle.
  auto it = fonts_.find({pixels, bold});
  if (it == fonts_.end()) {
    const std::string& path = bold ? bold_path_ : regular_path_;
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), pixels, face_);
    if (!font) throw DesktopError(path + ": the font cannot be opened: " + TTF_GetError());
    it = fonts_.emplace(std::make_pair(pixels, bold), font).first;
  }
  // Without a bold font file, the regular one is made bold.
  const bool made_bold = bold && bold_path_ == regular_path_;
  // Set on every call, since the shared handle may still carry the last caller's style. A caller
  // should finish with the font before asking for the same size and weight in another style.
  TTF_SetFontStyle(it->second, (made_bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
  return it->second;
}

TextExtent TtfFonts::Measure(std::string_view line, int pixels, bool bold, bool italic) const {
  pixels = std::clamp(pixels, 4, 512);
  // The key owns a terminated copy of the line, which TTF_SizeUTF8 needs and a string_view does
  // not promise.
  auto key = std::make_tuple(std::string(line), pixels, bold, italic);
  if (auto it = measures_.find(key); it != measures_.end()) return it->second;
  TTF_Font* font = Font(pixels, bold, italic);
  TextExtent extent;
  // An empty line skips the sizing call and keeps width 0 with the font's height.
  int w = 0, h = TTF_FontHeight(font);
  if (!line.empty() && TTF_SizeUTF8(font, std::get<0>(key).c_str(), &w, &h) != 0)
    throw DesktopError(std::string("text cannot be measured: ") + TTF_GetError());
  extent.size = {static_cast<float>(w), static_cast<float>(h)};
  // The glyphs' ink, from the baseline the pieces are drawn on (the font's
  // ascent below the top of the line box).
  const int ascent = TTF_FontAscent(font);
  bool inked = false;
  int top = 0, bottom = 0;
  for (std::size_t at = 0; at < line.size();) {
    const char32_t c = NextCodePoint(line, at);
    int min_x = 0, max_x = 0, min_y = 0, max_y = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, static_cast<Uint32>(c), &min_x, &max_x, &min_y, &max_y,
                           &advance) != 0)
      continue;
    if (max_y <= min_y || max_x <= min_x) continue;  // a space: no ink
    // The first inked glyph sets both bounds. Starting from 0 would stretch the ink of a lone dash
    // down to the baseline.
    top = inked ? std::max(top, max_y) : max_y;
    bottom = inked ? std::min(bottom, min_y) : min_y;
    inked = true;
  }
  if (inked) {
    // Glyph heights count up from the baseline, the extent counts down from the top of the box.
    // With ascent 30, top 22 and bottom -5 in a box 40 high, the ink runs from 8 to 35.
    extent.inkTop = static_cast<float>(std::max(0, ascent - top));
    extent.inkBottom = static_cast<float>(std::min(h, ascent - bottom));
  }
  if (measures_.size() >= kKeptMeasures) measures_.clear();
  measures_.emplace(std::move(key), extent);
  return extent;
}

}  // namespace sl
