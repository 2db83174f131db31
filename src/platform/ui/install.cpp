/*
 * Registers the UI's component classes and its two engine modules with an Installer, once the
 * core, input and render libraries have been installed into the same Installer. Begin opens the
 * library by name and decides whether the rest runs at all. Both modules are placed in the input
 * stage of the frame.
 */
#include "platform/ui/install.h"
#include "platform/ui/ui_arc.h"
#include "platform/ui/ui_drift.h"
#include "platform/ui/ui_pointer.h"
#include "platform/ui/ui_rect.h"

#include "platform/core/install.h"
#include "platform/input/install.h"
#include "platform/render/install.h"
#include "platform/ui/button.h"
#include "platform/ui/control.h"
#include "platform/ui/flag_visibility.h"
#include "platform/ui/frame_rate_label.h"
#include "platform/ui/frame_rate_meter.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/text_3d.h"
#include "platform/ui/toggle.h"
#include "platform/ui/visibility.h"
#include "platform/ui/world_canvas.h"

namespace sl::ui {

void Install(Installer& in) {
  // When Begin returns false the call ends here, before the libraries below it or any class or
  // module is touched.
  if (!in.Begin("sl_ui")) return;
  core::Install(in);
  input::Install(in);
  render::Install(in);
  in.Class<Button>();
  in.Class<Control>();
  in.Class<FlagVisibility>();
  in.Class<FrameRateLabel>();
  in.Class<Image>();
  in.Class<Label>();
  in.Class<RichText>();
  in.Class<Slider>();
  in.Class<Text>();
  in.Class<Text3D>();
  in.Class<Toggle>();
  in.Class<Visibility>();
  in.Class<WorldCanvas>();
  in.Class<UiRect>();
  in.Class<UiArc>();
  in.Class<UiDrift>();
  // Runs nothing of its own: it picks and routes what the input stage takes in.
  in.Module<UiPointer>(FrameStage::kInput);
  // Counts the frame as it begins, at the frame's time.
  in.Module<FrameRateMeter>(FrameStage::kInput);
}

}  // namespace sl::ui
