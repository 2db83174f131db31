#pragma once
// Text for the canvas, through SDL2_ttf with the Noto Sans CJK font, so
// every label, Chinese included, is drawn from the font. Each piece of text
// (one line of one style at one size) becomes a texture of its coverage,
// made once and kept while it is drawn: a label whose text did not change
// costs no new texture. Pieces not drawn for a while are let go. Its fonts
// also measure text (metrics()), so labels are fitted in the font they are
// drawn in.

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include <epoxy/gl.h>
#include <glm/vec2.hpp>

#include "platform/desktop/ttf_fonts.h"

namespace sl {

class TextCache {
 public:
  struct Piece {
    GLuint texture = 0;
    glm::ivec2 size{0, 0};  // pixels
    std::uint64_t lastUsed = 0;
  };
  // Frames a piece may go undrawn before its texture is let go.
  static constexpr std::uint64_t kKeepFrames = 300;

  // Throws DesktopError when the font cannot be opened.
  TextCache(std::string regular = TtfFonts::kRegularFont, std::string bold = TtfFonts::kBoldFont);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // One line of text (no line breaks) at `pixels` high, white coverage.
  const Piece& Get(const std::string& line, int pixels, bool bold, bool italic);
  // Lets go of pieces not drawn for kKeepFrames frames; counts a frame.
  void EndFrame();

  const TextMetrics& metrics() const { return fonts_; }
  std::size_t size() const { return pieces_.size(); }
  // Textures made so far.
  std::size_t made() const { return made_; }

 private:
  TtfFonts fonts_;
  std::map<std::tuple<std::string, int, bool, bool>, Piece> pieces_;
  std::uint64_t frame_ = 1;
  std::size_t made_ = 0;
};

}  // namespace sl
