#pragma once
// Fitting a text of the canvas to its rectangle, through the font's metrics
// (text_metrics.h). A text keeps kTextMargin of its rectangle's width free on
// each side. A line too wide (or a text too tall) for what is left is drawn
// smaller, down to the readable size kMinTextSize and no further; a text
// marked to wrap breaks into lines first, between any two Chinese, Japanese
// or Korean characters (never before closing punctuation such as "，" or
// after opening punctuation such as "（") and at the spaces of other
// scripts, within the rectangle less its margin on every side, and is drawn
// smaller only when the lines still do not fit. A text that is drawn smaller
// than kMinTextSize by its own size is left at its size. A text kept inside
// its rectangle (CanvasItem::keepInside) is drawn as small as it takes, down
// to kSmallestTextPixels.

#include <string_view>
#include <vector>

#include "platform/ui/canvas_draw_list.h"
#include "platform/ui/text_metrics.h"

namespace sl {

// The share of a rectangle's width (and, for wrapped text, of its height)
// kept free on each side.
inline constexpr float kTextMargin = 0.04f;
// Reference pixels (of the 1080-high reference screen): the smallest text
// that reads on a phone held at arm's length. On a phone 1080 pixels high at
// about 400 dots an inch that is 11 sp, 1.7 mm: below it Chinese characters'
// strokes run together. The layout check reports text drawn smaller.
inline constexpr float kMinTextSize = 28;

// Screen pixels: the least a text kept inside its rectangle is drawn at.
inline constexpr int kSmallestTextPixels = 4;

// The whole pixels a run of a text is drawn at when its item's size is
// `size`: a run's own <size=N> is N reference pixels of a label drawn at the
// canvas's largest size (CanvasBuilder::kMaxTextSize), scaled with it.
int RunPixels(const TextRun& run, float size);

// The screen pixels of kMinTextSize at `scale` (reference to screen pixels),
// rounded up to whole pixels.
int MinTextPixels(float scale);

// Sizes and, when the item wraps, breaks a text item for its rectangle, then
// places its lines (CanvasItem::fitted).
void FitText(CanvasItem& item, const TextMetrics& metrics, float scale);

// Places a text item's lines as they stand, at its size, without fitting:
// the block, each line's ink, fitted.
void PlaceText(CanvasItem& item, const TextMetrics& metrics);

// The code point at byte `at` of UTF-8 text, moving `at` past it; a
// malformed byte reads U+FFFD and is passed alone.
char32_t NextCodePoint(std::string_view text, std::size_t& at);

// Where a paragraph (text without line breaks) may be broken: the byte
// offsets at which a new line may start, in order. Spaces before an offset
// are left at the end of the line before it, and dropped there.
std::vector<std::size_t> LineBreaks(std::string_view paragraph);

}  // namespace sl
