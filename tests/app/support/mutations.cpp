/*
 * Rewrites the numbers or booleans in JSON and script text while copying everything else as it
 * stands, and copies folder trees. Both JSON functions pass a callback to one walker, which copies
 * strings and comments whole and offers the callback each other position; the callback appends its
 * replacement and reports how much input it used. Script text goes through a loop of its own,
 * where a number counts only as a whole word.
 */
#include "app/support/mutations.h"

#include <cctype>

namespace sl::app::test {
namespace {

bool StartsNumber(const std::string& text, std::size_t i) {
  const auto digit = [&](std::size_t at) {
    return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]));
  };
  // A minus sign needs a digit right behind it: "-5" starts a number, "-x" and ".5" do not.
  return digit(i) || (text[i] == '-' && digit(i + 1));
}

std::size_t NumberEnd(const std::string& text, std::size_t i) {
  // Takes the longest run of these characters without checking its grammar, so "1e-5" is one
  // number and "1-2" would be too.
  while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) ||
                             std::string_view("+-.eE").find(text[i]) != std::string_view::npos))
    ++i;
  return i;
}

// Walks `json` outside strings and comments, handing each token that starts
// at a boundary to `at`, which returns how far it consumed (0: one character
// copied as it is).
std::string WalkJson(const std::string& json,
                     const std::function<std::size_t(std::size_t, std::string&)>& at) {
  std::string out;
  for (std::size_t i = 0; i < json.size();) {
    const char c = json[i];
    if (c == '"') {
      // A backslash takes the next character along, so an escaped quote does not end the string.
      // That jump, or a missing closing quote, can leave `end` past the text, which the clamp
      // below corrects.
      std::size_t end = i + 1;
      while (end < json.size() && json[end] != '"') end += json[end] == '\\' ? 2 : 1;
      end = std::min(end + 1, json.size());
      out.append(json, i, end - i);
      i = end;
    } else if (c == '/' && i + 1 < json.size() && (json[i + 1] == '/' || json[i + 1] == '*')) {
      const std::size_t end = json[i + 1] == '/' ? json.find('\n', i) : json.find("*/", i + 2);
      // A block comment is copied with its two closing characters, while a line comment stops
      // before its newline. An unclosed one runs to the end of the text.
      const std::size_t stop =
          end == std::string::npos ? json.size() : end + (json[i + 1] == '*') * 2;
      out.append(json, i, stop - i);
      i = stop;
    } else if (const std::size_t used = at(i, out)) {
      i += used;
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

}  // namespace

std::string ReplaceJsonNumbers(const std::string& json,
                               const std::function<std::string(const std::string&)>& change) {
  return WalkJson(json, [&](std::size_t i, std::string& out) -> std::size_t {
    if (!StartsNumber(json, i)) return 0;
    const std::size_t end = NumberEnd(json, i);
    out += change(json.substr(i, end - i));
    return end - i;
  });
}

std::string SwapJsonBooleans(const std::string& json) {
  return WalkJson(json, [&](std::size_t i, std::string& out) -> std::size_t {
    if (json.compare(i, 4, "true") == 0) {
      out += "false";
      return 4;
    }
    if (json.compare(i, 5, "false") == 0) {
      out += "true";
      return 5;
    }
    return 0;
  });
}

std::string ReplaceScriptNumbers(const std::string& script,
                                 const std::function<std::string(const std::string&)>& change) {
  std::string out;
  std::size_t i = 0;
  while (i < script.size()) {
    const bool boundary = i == 0 || script[i - 1] == ' ' || script[i - 1] == '\t';
    if (boundary && StartsNumber(script, i)) {
      const std::size_t end = NumberEnd(script, i);
      // In "10,20" the run "10" ends at a comma, so nothing is replaced; the characters after the
      // first then fail the boundary test and are copied singly.
      if (end == script.size() || script[end] == ' ' || script[end] == '\n' ||
          script[end] == '\r' || script[end] == '\t') {
        out += change(script.substr(i, end - i));
        i = end;
        continue;
      }
    }
    out += script[i++];
  }
  return out;
}

void CopyContent(const std::filesystem::path& from, const std::filesystem::path& to) {
  // No overwrite option is given, so a file already present at the destination makes the copy
  // throw.
  std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
}

}  // namespace sl::app::test
