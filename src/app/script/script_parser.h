#pragma once

#include <string>
#include <string_view>

#include "app/script/script_step.h"
#include "app/script/step_table.h"

namespace sl::app {

// Reads a whole script before any of it runs, so a malformed script changes
// nothing. Errors are ScriptError whose message is the whole error line,
// `FILE:LINE: reason`.
class ScriptParser {
 public:
  explicit ScriptParser(const StepTable& steps) : steps_(steps) {}

  Script Parse(const std::string& file, std::string_view text) const;
  // Reads the file first; a file that cannot be read is `FILE: reason`.
  Script ParseFile(const std::string& file) const;

 private:
  ScriptStep ParseLine(std::vector<ScriptWord> words, int line) const;

  const StepTable& steps_;
};

}  // namespace sl::app
