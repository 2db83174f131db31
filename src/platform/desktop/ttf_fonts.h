#pragma once
// The Noto Sans CJK fonts through SDL2_ttf, at every size asked for, and the
// text metrics the canvas fits its labels with (platform/ui/text_metrics.h).
// SDL2_ttf needs no display, so a headless run can measure (the layout
// check) exactly as the window draws. Measures are kept: a label measured
// again costs a lookup.

#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/ui/text_metrics.h"

struct _TTF_Font;

namespace sl {

class TtfFonts : public TextMetrics {
 public:
  static constexpr const char* kRegularFont =
      "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
  static constexpr const char* kBoldFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
  // Lines measured before the kept measures are let go.
  static constexpr std::size_t kKeptMeasures = 8192;

  // Throws DesktopError when the font library does not start or the regular
  // font cannot be opened; without the bold font the regular one is made bold.
  explicit TtfFonts(std::string regular = kRegularFont, std::string bold = kBoldFont);
  ~TtfFonts() override;
  TtfFonts(const TtfFonts&) = delete;
  TtfFonts& operator=(const TtfFonts&) = delete;

  // The font at `pixels` (4 to 512), set to the style asked for; throws
  // DesktopError.
  _TTF_Font* Font(int pixels, bool bold, bool italic) const;

  TextExtent Measure(std::string_view line, int pixels, bool bold, bool italic) const override;

 private:
  std::string regular_path_;
  std::string bold_path_;
  long face_ = 0;  // the Simplified Chinese face of the collection
  mutable std::map<std::pair<int, bool>, _TTF_Font*> fonts_;
  mutable std::map<std::tuple<std::string, int, bool, bool>, TextExtent> measures_;
};

}  // namespace sl
