#pragma once
// One parsed step of an automation script.

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "app/script/script_numbers.h"

namespace sl::app {

struct ScriptWord {
  std::string text;
  bool quoted = false;  // a quoted word is always text, even "12" or "true"
};

struct ScriptStep {
  std::string kind;              // the step's name: "load", "expect field", ...
  int line = 0;                  // 1-based line in the script file
  std::vector<ScriptWord> args;  // the words after the step's name
  // What the step's parse-time check made of the words (resolved classes,
  // converted values), for its handler.
  std::any prepared;

  const std::string& Word(std::size_t i) const { return args.at(i).text; }
  // Only for arguments whose form the grammar already checked.
  std::int64_t Int(std::size_t i) const {
    std::int64_t v = 0;
    ParseIntWord(Word(i), v);
    return v;
  }
  double Real(std::size_t i) const {
    double v = 0;
    ParseRealWord(Word(i), v);
    return v;
  }
  template <class T>
  const T& Prepared() const {
    return std::any_cast<const T&>(prepared);
  }
};

struct Script {
  std::string file;  // as given on the command line, for error lines
  std::vector<ScriptStep> steps;
};

}  // namespace sl::app
