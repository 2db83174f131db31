/*
 * Turns script text into a list of checked steps, line by line, and stops at the first error.
 * Parse splits a line into words, ParseLine matches them to a step of the table and prepares it,
 * and Parse then links it to the steps before it. The parser keeps a reference to the table, which
 * must outlive it.
 */
#include "app/script/script_parser.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/script/script_error.h"
#include "app/script/script_lexer.h"

namespace sl::app {
namespace {

std::string Listed(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + items[i];
  return out;
}

}  // namespace

Script ScriptParser::Parse(const std::string& file, std::string_view text) const {
  Script script;
  script.file = file;
  // Some editors start UTF-8 files with a byte order mark.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  int line = 0;
  std::size_t start = 0;
  // `<=` gives empty text one pass and ends cleanly: without a final newline `end` is the text's
  // size, so the next `start` lies past it.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    ++line;
    const std::string_view content = text.substr(start, end - start);
    try {
      auto words = ScriptLexer::Split(content);
      if (!words.empty()) {
        ScriptStep step = ParseLine(std::move(words), line);
        const StepKind* kind = steps_.Find(step.kind);
        // Linked before being added, so a step sees only earlier lines. `kind` is not null, as
        // ParseLine has refused unknown steps.
        if (kind->syntax.link) kind->syntax.link(step, script.steps);
        script.steps.push_back(std::move(step));
      }
    } catch (const ScriptError& e) {
      throw ScriptError(file + ":" + std::to_string(line) + ": " + e.what());
    }
    start = end + 1;
  }
  return script;
}

Script ScriptParser::ParseFile(const std::string& file) const {
  // A directory opens as a stream that reads as empty: it would pass as a
  // script of no steps.
  std::error_code ec;
  // With `ec` a missing file gives false instead of throwing, and the open below reports it.
  if (std::filesystem::is_directory(file, ec))
    throw ScriptError(file + ": cannot open the script: " + std::strerror(EISDIR));
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ScriptError(file + ": cannot open the script: " + std::strerror(errno));
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw ScriptError(file + ": cannot read the script: " + std::strerror(errno));
  return Parse(file, text.str());
}

// `words` must not be empty; Parse skips blank lines.
ScriptStep ScriptParser::ParseLine(std::vector<ScriptWord> words, int line) const {
  ScriptStep step;
  step.line = line;
  std::size_t used = 1;
  if (words[0].quoted)
    throw ScriptError("a step's name cannot be quoted (\"" + words[0].text + "\")");
  step.kind = words[0].text;
  if (step.kind == "expect") {
    const auto expectations = steps_.Expectations();
    if (words.size() < 2)
      throw ScriptError("\"expect\" needs what to expect: " + Listed(expectations));
    // Expectations are stored under two words: "expect text A B" becomes step "expect text" with
    // arguments A and B.
    step.kind += " " + words[1].text;
    used = 2;
    if (!steps_.Find(step.kind))
      throw ScriptError("unknown expectation \"" + words[1].text +
                        "\" (known: " + Listed(expectations) + ")");
  }
  const StepKind* kind = steps_.Find(step.kind);
  if (!kind) throw ScriptError("unknown step \"" + step.kind + "\"");
  step.args.assign(std::make_move_iterator(words.begin() + used),
                   std::make_move_iterator(words.end()));
  // Must precede prepare, which indexes the arguments.
  kind->syntax.Check(step);
  if (kind->syntax.prepare) step.prepared = kind->syntax.prepare(step);
  return step;
}

}  // namespace sl::app
