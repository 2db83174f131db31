// The automation-script parser: any text is either a script whose every step
// is checked, or one ScriptError line `FILE:LINE: reason`.

#include <cstdint>
#include <string>

#include "app/application.h"
#include "app/script/script_error.h"
#include "app/script/script_parser.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sl::fuzz::InstallTheGame();
  static const sl::app::StepTable steps = sl::app::Application::AllSteps();
  try {
    const sl::app::Script script =
        sl::app::ScriptParser(steps).Parse("fuzz.script", sl::fuzz::Text(data, size));
    // Every step the parser let through names a step the table knows.
    for (const auto& step : script.steps)
      if (!steps.Find(step.kind)) sl::fuzz::Finding("an unknown step passed: " + step.kind);
  } catch (const sl::app::ScriptError& e) {
    const std::string line = e.what();
    if (line.find('\n') != std::string::npos)
      sl::fuzz::Finding("a refusal of more than one line: " + line);
    if (!line.starts_with("fuzz.script:"))
      sl::fuzz::Finding("a refusal without its place: " + line);
  }
  return 0;
}
