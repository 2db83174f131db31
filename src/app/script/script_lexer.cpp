/*
 * Cuts a line into words in one pass, with `i` as the only position and one turn of the outer loop
 * for each word. Every word records whether it was quoted, which later tells the number 5 from the
 * text "5". A blank line or a bare comment gives no words.
 */
#include "app/script/script_lexer.h"

#include "app/script/script_error.h"

namespace sl::app {
namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

std::vector<ScriptWord> ScriptLexer::Split(std::string_view line) {
  // The parser splits at line feeds only, so a line ending in CR LF still has its CR, which would
  // otherwise stick to the last word.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::vector<ScriptWord> words;
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (IsSpace(c)) {
      ++i;
      continue;
    }
    if (c == '#') break;
    ScriptWord word;
    if (c == '"') {
      word.quoted = true;
      const std::size_t start = i++;
      bool closed = false;
      while (i < line.size()) {
        const char q = line[i++];
        if (q == '"') {
          closed = true;
          break;
        }
        // Just these two pairs are escapes. A backslash before anything else is kept, so "a\n"
        // holds three characters.
        if (q == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          word.text += line[i++];
          continue;
        }
        word.text += q;
      }
      if (!closed)
        throw ScriptError("the quote opened at column " + std::to_string(start + 1) +
                          " is not closed");
      // `i` is already past the closing quote, so as a column counted from 1 it is the quote's
      // own.
      if (i < line.size() && !IsSpace(line[i]) && line[i] != '#')
        throw ScriptError("a closing quote must end its word (column " + std::to_string(i) + ")");
    } else {
      while (i < line.size() && !IsSpace(line[i]) && line[i] != '#') {
        if (line[i] == '"')
          throw ScriptError("a quote inside a word (column " + std::to_string(i + 1) +
                            "); quote the whole word");
        word.text += line[i++];
      }
    }
    // Read as unsigned, so the bytes of UTF-8 text, 0x80 and up, do not turn negative and look
    // like control characters.
    for (unsigned char ch : word.text)
      if (ch < 0x20 && ch != '\t')
        throw ScriptError("control character " + std::to_string(ch) + " in a word");
    words.push_back(std::move(word));
  }
  return words;
}

}  // namespace sl::app
