#pragma once
// The markup a rich-text label's text carries, read for drawing: <b>, <i>,
// <color=#RRGGBB>, <color=#RRGGBBAA> or <color=NAME> (white, black, red,
// green, blue, yellow, orange, grey), <size=N> (pixels of the reference
// screen), each closed by its </tag>. Anything else between < and > is text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace sl {

struct TextRun {
  std::string text;                // UTF-8; may hold line breaks
  std::optional<glm::vec4> color;  // the label's own colour when unset
  bool bold = false;
  bool italic = false;
  std::optional<float> size;
  bool operator==(const TextRun&) const = default;
};

// Runs in order; adjacent text of the same style is one run.
std::vector<TextRun> ParseRichText(std::string_view text);

}  // namespace sl
