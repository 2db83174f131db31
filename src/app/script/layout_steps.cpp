// The automation script's layout check, expect layout [WxH]
// (docs/automation.md): the open screen laid out at the script's screen size
// or at the one given, its texts fitted in the fonts the window draws with,
// and the first text that cannot be read named. Laying out needs no window:
// the check builds the canvas's draw list for that size and measures with
// SDL2_ttf, which needs no display either; nothing is drawn and no frame runs.

#include <memory>
#include <string>

#include "app/script/install.h"
#include "app/script/script_error.h"
#include "app/script/script_numbers.h"
#include "app/script/step_context.h"
#include "platform/desktop/desktop_error.h"
#include "platform/desktop/ttf_fonts.h"
#include "platform/fps/weapon_scroller_painter.h"
#include "platform/input/input_system.h"
#include "platform/ui/canvas_builder.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/layout_check.h"

namespace sl::app {
namespace {

// As --window takes it.
constexpr int kMaxSide = 16384;

std::any PrepareScreenSize(const ScriptStep& step) {
  if (step.args.empty()) return {};
  const std::string& word = step.Word(0);
  const auto x = word.find('x');
  std::int64_t w = 0, h = 0;
  if (step.args[0].quoted || x == std::string::npos || !ParseIntWord(word.substr(0, x), w) ||
      !ParseIntWord(word.substr(x + 1), h) || w < 1 || h < 1 || w > kMaxSide || h > kMaxSide)
    throw ScriptError("a screen size is WxH in pixels, each from 1 to " + std::to_string(kMaxSide) +
                      ", got \"" + word + "\"");
  return glm::ivec2(static_cast<int>(w), static_cast<int>(h));
}

// The fonts are opened on the first check and kept for the run.
const TtfFonts& Fonts() {
  static std::unique_ptr<TtfFonts> fonts;
  if (!fonts) {
    try {
      fonts = std::make_unique<TtfFonts>();
    } catch (const DesktopError& e) {
      throw StepFailure(std::string("the layout check cannot measure text: ") + e.what());
    }
  }
  return *fonts;
}

void ExpectLayout(StepContext& context, const ScriptStep& step) {
  const InputSystem& input = InputSystem::Of(context.engine());
  const glm::ivec2 size = step.prepared.has_value()
                              ? step.Prepared<glm::ivec2>()
                              : glm::ivec2(input.screenWidth(), input.screenHeight());
  const UiRectLayout layout;
  CanvasBuilder builder(layout);
  AddWeaponScrollerPainter(builder);
  builder.SetTextMetrics(&Fonts());
  const glm::vec2 screen(size);
  CanvasDrawList list;
  try {
    list = builder.Build(context.engine(), screen);
  } catch (const DesktopError& e) {
    throw StepFailure(std::string("the layout check cannot measure text: ") + e.what());
  }
  LayoutCheck check(layout.Scale(screen));
  if (auto fault = check.FirstFault(list))
    throw StepFailure("expected every text readable at " + std::to_string(size.x) + " x " +
                      std::to_string(size.y) + ", got " + *fault);
}

}  // namespace

void InstallLayoutSteps(StepTable& steps) {
  StepSyntax syntax;
  syntax.name = "expect layout";
  syntax.args = {{"WxH", ArgForm::Word, {}}};
  syntax.optional = 1;
  syntax.needs = "the UI";
  syntax.prepare = PrepareScreenSize;
  steps.Define(std::move(syntax));
  steps.SetHandler("expect layout", ExpectLayout);
}

}  // namespace sl::app
