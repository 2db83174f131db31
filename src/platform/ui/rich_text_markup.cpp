/*
 * Splits marked-up text into runs of one style each. ParseRichText scans for angle brackets and
 * hands what is between them to ApplyTag, which pushes or pops a style on a stack; text in between
 * is emitted in the style on top. So "a<b>c</b>" gives a plain "a" and a bold "c". What is not
 * understood as markup stays in the text.
 */
#include "platform/ui/rich_text_markup.h"

#include <cstdlib>

namespace sl {

namespace {

// An unset colour or size means the markup chose none, leaving it to whoever draws the run.
struct Style {
  std::optional<glm::vec4> color;
  bool bold = false;
  bool italic = false;
  std::optional<float> size;
};

std::optional<glm::vec4> ParseColor(std::string_view v) {
  struct Named {
    std::string_view name;
    glm::vec4 color;
  };
  static const Named kNamed[] = {
      {"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},
      {"red", {1, 0, 0, 1}},        {"green", {0, 0.5f, 0, 1}},
      {"blue", {0, 0, 1, 1}},       {"yellow", {1, 0.92f, 0.016f, 1}},
      {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
  };
  // Names match exactly, in lower case; anything else has to be # with six or eight hex digits.
  for (const Named& n : kNamed)
    if (v == n.name) return n.color;
  if (v.size() != 7 && v.size() != 9) return std::nullopt;
  if (v[0] != '#') return std::nullopt;
  glm::vec4 c(1);
  // Each step reads two digits after the #: "#FF8000" gives 1, about 0.5 and 0. Six digits leave
  // alpha at the 1 set above.
  for (std::size_t i = 0; i + 1 < v.size(); i += 2) {
    const std::string pair(v.substr(i + 1, 2));
    char* end = nullptr;
    const long byte = std::strtol(pair.c_str(), &end, 16);
    // Both characters must be read as hex, so a pair such as "1G" rejects the whole colour.
    if (end != pair.c_str() + 2) return std::nullopt;
    c[static_cast<int>(i / 2)] = static_cast<float>(byte) / 255.0f;
  }
  return c;
}

// Applies a tag to the style stack; false when it is not markup.
bool ApplyTag(std::string_view tag, std::vector<Style>& stack) {
  // A copy, because push_back may move the stack's storage and leave a reference dangling.
  const Style top = stack.back();
  if (tag == "b" || tag == "i") {
    // New styles start from the current one, so nested tags add up: italic inside bold is both.
    Style s = top;
    (tag == "b" ? s.bold : s.italic) = true;
    stack.push_back(s);
    return true;
  }
  if (tag.starts_with("color=")) {
    auto c = ParseColor(tag.substr(6));
    if (!c) return false;
    Style s = top;
    s.color = c;
    stack.push_back(s);
    return true;
  }
  if (tag.starts_with("size=")) {
    const std::string n(tag.substr(5));
    char* end = nullptr;
    const float size = std::strtof(n.c_str(), &end);
    // The whole value must be a number; the negated comparison turns away NaN as well as zero and
    // negative sizes.
    if (n.empty() || end != n.c_str() + n.size() || !(size > 0)) return false;
    Style s = top;
    s.size = size;
    stack.push_back(s);
    return true;
  }
  if (tag == "/b" || tag == "/i" || tag == "/color" || tag == "/size") {
    // Any closing tag removes the newest style, whatever its name: in "<b><i>x</b>y" the y stays
    // bold. The bottom style is kept, so a stray closing tag only disappears.
    if (stack.size() > 1) stack.pop_back();
    return true;
  }
  return false;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text) {
  std::vector<TextRun> runs;
  // Starts with one default style, which is never popped, so back() is valid throughout.
  std::vector<Style> stack(1);
  auto emit = [&](std::string_view piece) {
    if (piece.empty()) return;
    const Style& s = stack.back();
    // Pieces of equal style are joined, so an unknown tag does not split its surroundings: "a<x>b"
    // stays one run.
    if (!runs.empty() && runs.back().color == s.color && runs.back().bold == s.bold &&
        runs.back().italic == s.italic && runs.back().size == s.size) {
      runs.back().text += piece;
      return;
    }
    runs.push_back(TextRun{std::string(piece), s.color, s.bold, s.italic, s.size});
  };
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t open = text.find('<', i);
    if (open == std::string_view::npos) {
      emit(text.substr(i));
      break;
    }
    emit(text.substr(i, open - i));
    const std::size_t close = text.find('>', open);
    // A bracket that never closes makes the rest of the text literal.
    if (close == std::string_view::npos) {
      emit(text.substr(open));
      break;
    }
    // A refused tag is emitted with its brackets, in the current style.
    if (!ApplyTag(text.substr(open + 1, close - open - 1), stack))
      emit(text.substr(open, close - open + 1));
    i = close + 1;
  }
  return runs;
}

}  // namespace sl
