/*
 * Fits a canvas text into its rectangle and works out where its lines' ink falls. FitText searches
 * for a whole pixel size, wrapping the runs at each size it tries when the item wraps, then writes
 * margin, runs and textSize into the item and calls PlaceText, which reads all three. Wrapping
 * joins the runs into paragraphs, takes the byte offsets where a line may start from LineBreaks,
 * and fills lines greedily. Widths and heights come from TextMetrics, run by run, so mixed styles
 * on a line are each measured as drawn.
 */
#include "platform/ui/text_fit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ui/canvas_builder.h"

namespace sl {

namespace {

struct CodePoint {
  char32_t value = 0;
  // Bytes taken, at least 1, so a loop that advances by it ends.
  std::size_t length = 1;
};

// A malformed byte is a character of its own, so breaking never splits a
// sequence further than it already is.
CodePoint Decode(std::string_view s, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xE  ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 0;
  // A stray continuation byte, or a sequence cut off by the end of the text, reads as U+FFFD and
  // takes one byte.
  if (length == 0 || at + length > s.size()) return {0xFFFD, 1};
  // The mask keeps the lead byte's payload bits: for E3 80 80 the length is 3, 0x7F >> 3 is 0x0F,
  // the lead gives 3, and two shifts by six make it U+3000.
  char32_t value = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return {0xFFFD, 1};
    value = value << 6 | (byte(at + i) & 0x3F);
  }
  return {value, length};
}

bool IsSpace(char32_t c) {
  return c == ' ' || c == '\t' || c == 0x3000;
}

// Chinese, Japanese and Korean characters and their punctuation, which break
// between any two.
bool IsCjk(char32_t c) {
  return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x20000 && c <= 0x3FFFF);
}

// Never at the start of a line.
bool IsClosing(char32_t c) {
  static constexpr std::u32string_view kClosing =
      U",.!?;:)]}%-、。，．：；！？）」』】》〉〕］｝’”…ー々";
  return kClosing.find(c) != std::u32string_view::npos;
}

// Never at the end of a line.
bool IsOpening(char32_t c) {
  static constexpr std::u32string_view kOpening = U"([{（「『【《〈〔［｛‘“";
  return kOpening.find(c) != std::u32string_view::npos;
}

// One line of a text as it is drawn: its pieces (a run's text between line
// breaks) side by side, bottom-aligned.
struct Piece {
  std::size_t run = 0;
  std::string text;
  TextExtent extent;
};
struct Line {
  std::vector<Piece> pieces;
  float width = 0;
  float height = 0;
};

TextExtent MeasurePiece(const TextMetrics& metrics, const TextRun& run, std::string_view text,
                        float size) {
  return metrics.Measure(text, RunPixels(run, size), run.bold, run.italic);
}

// The runs split at their line breaks, measured, as the backends draw them:
// an empty line is as high as its run's pixels.
std::vector<Line> MeasureLines(const std::vector<TextRun>& runs, float size,
                               const TextMetrics& metrics) {
  std::vector<Line> lines(1);
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const std::string& text = runs[r].text;
    std::size_t start = 0;
    while (start <= text.size()) {
      // With no break left, find gives npos, which min turns into the end of the text.
      const std::size_t end = std::min(text.find('\n', start), text.size());
      if (end > start) {
        Piece piece{r, text.substr(start, end - start), {}};
        piece.extent = MeasurePiece(metrics, runs[r], piece.text, size);
        lines.back().width += piece.extent.size.x;
        lines.back().height = std::max(lines.back().height, piece.extent.size.y);
        lines.back().pieces.push_back(std::move(piece));
      } else if (lines.back().height == 0) {
        // Sets a height only where the line has none yet; a taller piece from a later run can
        // still raise it.
        lines.back().height = static_cast<float>(RunPixels(runs[r], size));
      }
      // Leaves before a new line is opened, so the next run continues this one: runs "ab" and
      // "c\nd" make the lines "abc" and "d".
      if (end == text.size()) break;
      lines.emplace_back();
      start = end + 1;
    }
  }
  return lines;
}

glm::vec2 BlockOf(const std::vector<Line>& lines) {
  glm::vec2 block{0, 0};
  for (const Line& l : lines) {
    block.x = std::max(block.x, l.width);
    block.y += l.height;
  }
  return block;
}

// A paragraph: the text between two line breaks, gathered from its runs.
struct Paragraph {
  std::string text;
  std::vector<std::size_t> runs;    // the run of each part
  std::vector<std::size_t> starts;  // where each part starts in `text`
};

std::vector<Paragraph> Paragraphs(const std::vector<TextRun>& runs) {
  std::vector<Paragraph> out(1);
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const std::string& text = runs[r].text;
    std::size_t start = 0;
    while (start <= text.size()) {
      const std::size_t end = std::min(text.find('\n', start), text.size());
      // Empty parts are recorded too, so a blank paragraph still knows which run's style it has.
      out.back().runs.push_back(r);
      out.back().starts.push_back(out.back().text.size());
      out.back().text += text.substr(start, end - start);
      if (end == text.size()) break;
      out.emplace_back();
      start = end + 1;
    }
  }
  return out;
}

// The width of the paragraph's bytes [begin, end), each run's part measured
// in its own style.
float WidthOf(const Paragraph& p, std::size_t begin, std::size_t end,
              const std::vector<TextRun>& runs, float size, const TextMetrics& metrics) {
  float width = 0;
  for (std::size_t i = 0; i < p.runs.size(); ++i) {
    const std::size_t from = std::max(begin, p.starts[i]);
    // A part ends where the next one starts. With starts 0 and 3 in five bytes of text, the range
    // [2, 5) measures [2, 3) in the first run's style and [3, 5) in the second's.
    const std::size_t to = std::min(end, i + 1 < p.runs.size() ? p.starts[i + 1] : p.text.size());
    if (to > from)
      width += MeasurePiece(metrics, runs[p.runs[i]],
                            std::string_view(p.text).substr(from, to - from), size)
                   .size.x;
  }
  return width;
}

// Wrap uses this both to test a line's width and to cut its text, so spaces before a break neither
// count nor get drawn.
std::size_t TrimEnd(std::string_view text, std::size_t begin, std::size_t end) {
  while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  // The ideographic space is three bytes.
  while (end >= begin + 3 && text.substr(end - 3, 3) == "\u3000") {
    end -= 3;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  }
  return end;
}

// The runs again, each paragraph broken greedily into lines no wider than
// `room`: as many pieces on a line as fit, and a piece wider than the room
// on a line of its own.
std::vector<TextRun> Wrap(const std::vector<TextRun>& runs, float size, float room,
                          const TextMetrics& metrics) {
  std::vector<TextRun> out;
  const std::vector<Paragraph> paragraphs = Paragraphs(runs);
  // Emits the bytes [begin, end) as copies of the runs they came from, which keeps each part's
  // colour, weight and size.
  const auto append = [&](const Paragraph& p, std::size_t begin, std::size_t end, bool last) {
    bool any = false;
    for (std::size_t i = 0; i < p.runs.size(); ++i) {
      const std::size_t from = std::max(begin, p.starts[i]);
      const std::size_t to = std::min(end, i + 1 < p.runs.size() ? p.starts[i + 1] : p.text.size());
      if (to <= from) continue;
      TextRun run = runs[p.runs[i]];
      run.text = p.text.substr(from, to - from);
      out.push_back(std::move(run));
      any = true;
    }
    // Must come before runs.front(): an empty run list gives one paragraph with no parts, and that
    // paragraph is also the last.
    if (last) return;
    if (!any) {
      // A blank line carries an empty run, so it is measured at the height of the paragraph's
      // first run.
      TextRun run = runs[p.runs.front()];
      run.text.clear();
      out.push_back(std::move(run));
    }
    out.back().text += '\n';
  };
  for (std::size_t n = 0; n < paragraphs.size(); ++n) {
    const Paragraph& p = paragraphs[n];
    const bool last_paragraph = n + 1 == paragraphs.size();
    std::vector<std::size_t> stops = LineBreaks(p.text);
    // The end of the text is a stop as well, so the last line has somewhere to end.
    stops.push_back(p.text.size());
    const auto fits = [&](std::size_t begin, std::size_t stop) {
      return WidthOf(p, begin, TrimEnd(p.text, begin, stop), runs, size, metrics) <= room;
    };
    // k is kept from line to line: the stop that did not fit on one line is the first one tried on
    // the next.
    std::size_t start = 0, k = 0;
    if (p.text.empty()) append(p, 0, 0, last_paragraph);
    while (start < p.text.size()) {
      std::size_t best = std::string::npos;
      for (; k < stops.size(); ++k) {
        if (stops[k] <= start) continue;
        if (!fits(start, stops[k])) break;
        best = stops[k];
      }
      // Not even one piece fitted, so it is taken whole and overflows. Moving k past it guarantees
      // progress.
      if (best == std::string::npos) best = stops[k++];
      // The line is trimmed but the next starts at the untrimmed stop, so the space is dropped:
      // "aa bb" broken at 3 gives bytes [0, 2) and then [3, 5).
      append(p, start, TrimEnd(p.text, start, best), last_paragraph && best == p.text.size());
      start = best;
    }
  }
  return out;
}

}  // namespace

// Reads the byte at `at` without a check, so `at` must be less than the text's size.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const CodePoint c = Decode(text, at);
  at += c.length;
  return c.value;
}

// A run's own size scales with the label's, so when FitText halves the label the run halves too,
// before rounding.
int RunPixels(const TextRun& run, float size) {
  return static_cast<int>(
      std::lround(run.size ? *run.size * size / CanvasBuilder::kMaxTextSize : size));
}

int MinTextPixels(float scale) {
  // Rounds up so the result does not fall under the readable size; the small subtraction keeps a
  // product a hair over 20 from becoming 21.
  return std::max(1, static_cast<int>(std::ceil(kMinTextSize * scale - 1e-3f)));
}

// Gives ascending byte offsets at which a new line may start; neither 0 nor the text's end is
// among them.
std::vector<std::size_t> LineBreaks(std::string_view paragraph) {
  std::vector<std::size_t> breaks;
  char32_t previous = 0;
  for (std::size_t at = 0; at < paragraph.size();) {
    const CodePoint c = Decode(paragraph, at);
    // A break is placed before a character that is not a space, which leaves the spaces at the end
    // of the earlier line for TrimEnd: "ab cd" breaks at 3.
    if (at > 0 && !IsSpace(c.value)) {
      const bool after_space = IsSpace(previous);
      const bool between_cjk = (IsCjk(previous) || IsCjk(c.value)) && !IsSpace(previous);
      if ((after_space || between_cjk) && !IsClosing(c.value) && !IsOpening(previous))
        breaks.push_back(at);
    }
    previous = c.value;
    at += c.length;
  }
  return breaks;
}

// Splits only at line breaks already in the runs, so wrapping has to be done beforehand.
void PlaceText(CanvasItem& item, const TextMetrics& metrics) {
  const std::vector<Line> lines = MeasureLines(item.runs, item.textSize, metrics);
  item.block = BlockOf(lines);
  item.lines.clear();
  const ScreenRect& r = item.rect;
  // y points up, so lines are stacked downwards from the top: a block 40 high centred on y 100
  // starts at 120.
  float top = r.centre().y + item.block.y / 2;
  for (const Line& line : lines) {
    const float x = item.align == TextAlign::kLeft    ? r.min.x + item.margin
                    : item.align == TextAlign::kRight ? r.max.x - item.margin - line.width
                                                      : r.centre().x - line.width / 2;
    const float bottom = top - line.height;
    ScreenRect ink{{x, 0}, {x + line.width, 0}};
    bool inked = false;
    for (const Piece& p : line.pieces) {
      // A piece without ink adds nothing here. A line made only of such pieces gets no rectangle
      // but still takes its height, so item.lines can be shorter than the list of lines.
      if (!(p.extent.inkBottom > p.extent.inkTop)) continue;
      const float piece_top = bottom + p.extent.size.y;
      // Ink offsets run down from the piece's top: with bottom 100, height 20, inkTop 4 and
      // inkBottom 17, the ink spans y 103 to 116.
      const float lo = piece_top - p.extent.inkBottom, hi = piece_top - p.extent.inkTop;
      ink.min.y = inked ? std::min(ink.min.y, lo) : lo;
      ink.max.y = inked ? std::max(ink.max.y, hi) : hi;
      inked = true;
    }
    if (inked) item.lines.push_back(ink);
    top = bottom;
  }
  item.fitted = true;
}

void FitText(CanvasItem& item, const TextMetrics& metrics, float scale) {
  const glm::vec2 size = item.rect.size();
  item.margin = std::max(0.0f, size.x * kTextMargin);
  const glm::vec2 room{size.x - 2 * item.margin,
                       item.wrap ? size.y * (1 - 2 * kTextMargin) : size.y};
  const int natural = std::max(1, static_cast<int>(std::lround(item.textSize)));
  // The min with natural keeps a text already below the limit from being enlarged.
  const int smallest = item.keepInside ? std::min(natural, kSmallestTextPixels)
                                       : std::min(natural, MinTextPixels(scale));
  // Each trial size wraps these runs, not the result of another trial, whose breaks would
  // otherwise stay in.
  const std::vector<TextRun> given = item.runs;
  const auto layout = [&](int pixels) {
    return item.wrap ? Wrap(given, static_cast<float>(pixels), room.x, metrics) : given;
  };
  const auto fits = [&](const std::vector<TextRun>& runs, int pixels) {
    const glm::vec2 block = BlockOf(MeasureLines(runs, static_cast<float>(pixels), metrics));
    return block.x <= room.x + 0.5f && block.y <= room.y + 0.5f;
  };
  // The largest whole size that fits, between the readable size and the
  // text's own; the readable size when none does.
  int chosen = natural;
  std::vector<TextRun> runs = layout(natural);
  if (!fits(runs, natural)) {
    // natural has just failed, so the search stops one below it. It relies on a smaller size
    // fitting wherever a larger one does.
    int lo = smallest, hi = natural - 1;
    chosen = smallest;
    runs = layout(smallest);
    if (fits(runs, smallest)) {
      while (lo < hi) {
        // Rounded up so that lo = mid makes progress: with lo 20 and hi 21, rounding down would
        // give 20 again and never end.
        const int mid = (lo + hi + 1) / 2;
        if (fits(layout(mid), mid))
          lo = mid;
        else
          hi = mid - 1;
      }
      chosen = lo;
      runs = layout(lo);
    }
  }
  // The wrapped runs now hold their breaks as '\n', so fitting the same item again would keep them
  // as if written.
  item.runs = std::move(runs);
  item.textSize = static_cast<float>(chosen);
  PlaceText(item, metrics);
}

}  // namespace sl
