/*
 * Checks a parsed step against its declared syntax, first the number of words and then the form of
 * each fixed argument that was given. Usage and Check both treat the last `optional` arguments as
 * the ones that may be left out, and the count error quotes the usage line. Words beyond the fixed
 * arguments are counted here but not examined. ScriptStep's Int and Real ignore parse failures, so
 * handlers depend on these checks having passed.
 */
#include "app/script/step_syntax.h"

#include <algorithm>

#include "app/script/run_limits.h"
#include "app/script/script_error.h"
#include "app/script/script_numbers.h"
#include "app/script/script_path.h"

namespace sl::app {
namespace {

std::string Quoted(const std::string& word) {
  return "\"" + word + "\"";
}

std::string Joined(const std::vector<std::string>& items, const char* separator) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) out += (i ? separator : "") + items[i];
  return out;
}

}  // namespace

std::string StepSyntax::Usage() const {
  std::string out = name;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // With three arguments and `optional` 1, only i = 2 satisfies i + 1 >= 3 and is shown in
    // brackets.
    const bool is_optional = i + optional >= args.size();
    const std::string shown =
        args[i].form == ArgForm::Choice ? Joined(args[i].choices, "|") : args[i].name;
    out += " " + (is_optional ? "[" + shown + "]" : shown);
  }
  if (!more.empty()) out += " " + more;
  return out;
}

// `optional` must not exceed args.size(), as the subtraction is unsigned. Two arguments with one
// optional accept one or two words; two required ones followed by an unbracketed `more` need at
// least three and have no upper limit.
void StepSyntax::Check(const ScriptStep& step) const {
  // Words after the fixed arguments are required unless the usage shows them in brackets.
  const std::size_t least = args.size() - optional + (!more.empty() && more.front() != '[');
  const std::size_t got = step.args.size();
  if (got < least || (more.empty() && got > args.size())) {
    const bool exact = least == args.size() && more.empty();
    std::string want = exact          ? std::to_string(least)
                       : more.empty() ? std::to_string(least) + " to " + std::to_string(args.size())
                                      : "at least " + std::to_string(least);
    // The plural is chosen from the finished text, so "1 to 2" and "0" both take "arguments".
    throw ScriptError("step \"" + name + "\" takes " + want + " argument" +
                      (want == "1" || want == "at least 1" ? "" : "s") + " (" + Usage() +
                      "), got " + std::to_string(got));
  }
  // Stopping at `got` leaves omitted optional arguments unchecked.
  for (std::size_t i = 0; i < args.size() && i < got; ++i) {
    const StepArg& arg = args[i];
    const std::string& word = step.args[i].text;
    std::int64_t n = 0;
    double r = 0;
    switch (arg.form) {
      case ArgForm::Word:
        break;
      case ArgForm::Path:
        // Called for its exception alone; the handler gets the path as text.
        ScriptPath::Split(word);
        break;
      case ArgForm::Count:
        if (!ParseIntWord(word, n) || n < 0)
          throw ScriptError(arg.name + " must be a whole number >= 0, got " + Quoted(word));
        break;
      case ArgForm::Frames:
        // The cap keeps frame counts far inside 64 bits. The parse is tested first, so the range
        // applies to a converted number.
        if (!ParseIntWord(word, n) || n < 0 || n > kMaxRunFrames)
          throw ScriptError(arg.name + " must be a whole number from 0 to " +
                            std::to_string(kMaxRunFrames) + " (ten years at 1000 fps), got " +
                            Quoted(word));
        break;
      case ArgForm::Seconds:
        if (!ParseRealWord(word, r) || r < 0 || r > kMaxRunSeconds)
          throw ScriptError(arg.name + " must be a number of seconds from 0 to " +
                            std::to_string(static_cast<std::int64_t>(kMaxRunSeconds)) +
                            " (ten years), got " + Quoted(word));
        break;
      case ArgForm::Real:
        if (!ParseRealWord(word, r))
          throw ScriptError(arg.name + " must be a number, got " + Quoted(word));
        break;
      case ArgForm::NonNegative:
        if (!ParseRealWord(word, r) || r < 0)
          throw ScriptError(arg.name + " must be a number >= 0, got " + Quoted(word));
        break;
      case ArgForm::Member: {
        const auto dot = word.find('.');
        // Exactly one dot with text on both sides passes: "Door.open" does, while ".open", "Door."
        // and "a.b.c" do not. Whether the class and member exist is not checked here.
        if (dot == std::string::npos || dot == 0 || dot + 1 == word.size() ||
            word.find('.', dot + 1) != std::string::npos)
          throw ScriptError("expected " + arg.name + " (a class and a member joined by '.'), got " +
                            Quoted(word));
        break;
      }
      case ArgForm::Choice:
        // The whole word must equal a choice, case included.
        if (std::find(arg.choices.begin(), arg.choices.end(), word) == arg.choices.end())
          throw ScriptError("expected " + Joined(arg.choices, " or ") + ", got " + Quoted(word));
        break;
    }
  }
}

}  // namespace sl::app
