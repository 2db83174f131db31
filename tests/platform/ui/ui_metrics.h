#pragma once
// Text metrics for the UI tests, without a font: a character of Chinese,
// Japanese or Korean is a size wide, any other (a space too) half that; a
// line box is 1.4 sizes high, its ink from 0.2 to 1.2 sizes down from its
// top (none for a line of spaces).

#include <string_view>

#include "platform/ui/text_fit.h"
#include "platform/ui/text_metrics.h"

namespace sl::ui_test {

class EvenMetrics : public TextMetrics {
 public:
  TextExtent Measure(std::string_view line, int pixels, bool, bool) const override {
    ++measured_;
    const float size = static_cast<float>(pixels);
    TextExtent extent;
    bool inked = false;
    for (std::size_t at = 0; at < line.size();) {
      const char32_t c = NextCodePoint(line, at);
      extent.size.x += c >= 0x2E80 ? size : size / 2;
      inked = inked || c != ' ';
    }
    extent.size.y = 1.4f * size;
    if (inked) {
      extent.inkTop = 0.2f * size;
      extent.inkBottom = 1.2f * size;
    }
    return extent;
  }
  std::size_t measured() const { return measured_; }

 private:
  mutable std::size_t measured_ = 0;
};

}  // namespace sl::ui_test
