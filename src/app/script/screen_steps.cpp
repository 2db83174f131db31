// The automation script's step on the window: screenshot (docs/automation.md).
// A run with a window draws its frames and hands the step a writer; a
// headless run draws nothing, so the step fails there rather than write an
// empty picture. The writer writes the picture whole or not at all
// (RgbaImage::WritePng), so a failed step leaves no cut file.

#include <exception>
#include <string>

#include "app/script/install.h"
#include "app/script/script_error.h"
#include "app/script/step_context.h"
#include "platform/core/one_line.h"

namespace sl::app {
namespace {

void Screenshot(StepContext& context, const ScriptStep& step) {
  const std::string& path = step.Word(0);
  if (!context.frameWriter())
    throw StepFailure("screenshot needs --window: a headless run draws no frame");
  try {
    context.frameWriter()(path);
  } catch (const std::exception& e) {
    // The writer's line names the file too; the step's says it once.
    std::string why = e.what();
    if (why.starts_with(path + ": ")) why.erase(0, path.size() + 2);
    throw StepFailure("cannot write the screenshot \"" + OneLine(path) + "\": " + OneLine(why));
  }
}

}  // namespace

void InstallScreenSteps(StepTable& steps) {
  steps.SetHandler("screenshot", Screenshot);
}

}  // namespace sl::app
