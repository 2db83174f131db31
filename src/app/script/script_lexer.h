#pragma once

#include <string_view>
#include <vector>

#include "app/script/script_step.h"

namespace sl::app {

// Splits one script line into words: spaces (and tabs) separate words, `#`
// outside quotes starts a comment, a word in double quotes may hold spaces and
// `#`; inside quotes, \" is a quote and \\ a backslash.
class ScriptLexer {
 public:
  // Throws ScriptError (without the line number) for an unterminated quote, a
  // quote inside a word, or a control character.
  static std::vector<ScriptWord> Split(std::string_view line);
};

}  // namespace sl::app
