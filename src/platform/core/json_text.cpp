#include "platform/core/json_text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/core/engine.h"

namespace sl {

using nlohmann::json;

namespace {

// Where the byte at `offset` stands, 1-based, as the parser's own lines say it.
std::pair<std::size_t, std::size_t> LineAndColumn(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  std::size_t line = 1, line_start = 0;
  for (std::size_t i = 0; i < offset; ++i)
    if (text[i] == '\n') ++line, line_start = i + 1;
  return {line, offset - line_start + 1};
}

// Finds the first bracket that opens level kMaxJsonDepth + 1, before the
// parser runs, so that no walk over the parsed value (the loaders recurse)
// ever meets a deeper one. Strings and comments are skipped as the parser
// skips them; text the parser refuses anyway may count loosely.
void CheckDepth(std::string_view text, const std::string& file) {
  std::size_t depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      const std::size_t end = text.find("*/", i + 2);
      i = end == std::string_view::npos ? text.size() : end + 1;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) {
        const auto [line, column] = LineAndColumn(text, i);
        throw SceneError(file + ":" + std::to_string(line) + ":" + std::to_string(column) +
                         ": nested deeper than " + std::to_string(kMaxJsonDepth) +
                         " levels of objects and lists");
      }
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
}

// The library's own words, without its "[json.exception.KIND.ID] " tag.
std::string Reason(const json::exception& e) {
  std::string what = e.what();
  if (what.starts_with("[json.exception.")) {
    const auto end = what.find("] ");
    if (end != std::string::npos) what.erase(0, end + 2);
  }
  return what;
}

// Builds the value as the library's own parser would (a repeated key keeps
// its last value) while knowing the place of each value, so that a value the
// library refuses (a number past every number kind: 1e400) is reported where
// it stands rather than escaping as the library's exception.
class Builder : public nlohmann::json_sax<json> {
 public:
  Builder(std::string_view text, const std::string& file) : text_(text), file_(file) {}

  json Take() { return std::move(root_); }

  bool null() override { return Put(nullptr); }
  bool boolean(bool value) override { return Put(value); }
  bool number_integer(number_integer_t value) override { return Put(value); }
  bool number_unsigned(number_unsigned_t value) override { return Put(value); }
  bool number_float(number_float_t value, const string_t&) override { return Put(value); }
  bool string(string_t& value) override { return Put(std::move(value)); }
  bool binary(binary_t& value) override { return Put(json::binary(std::move(value))); }
  bool start_object(std::size_t) override { return Open(json::object()); }
  bool key(string_t& key) override {
    open_.back().key = std::move(key);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(json::array()); }
  bool end_array() override { return Close(); }

  bool parse_error(std::size_t position, const std::string&, const json::exception& e) override {
    if (dynamic_cast<const json::parse_error*>(&e)) {
      // The parser's message reads "... parse error at line L, column C: REASON".
      const std::string what = e.what();
      std::size_t line = 0, column = 0;
      const auto at = what.find("at line ");
      if (at != std::string::npos &&
          std::sscanf(what.c_str() + at, "at line %zu, column %zu", &line, &column) == 2) {
        const auto colon = what.find(": ", at);
        throw SceneError(file_ + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " +
                         (colon == std::string::npos ? what : what.substr(colon + 2)));
      }
      const auto [l, c] = LineAndColumn(text_, position);
      throw SceneError(file_ + ":" + std::to_string(l) + ":" + std::to_string(c) + ": " +
                       Reason(e));
    }
    throw SceneError(file_ + ": " + Place() + ": " + Reason(e));
  }

 private:
  struct Container {
    json* value;
    string_t key;             // objects: the key of the value being read
    std::size_t entries = 0;  // lists: the index of the value being read
  };

  bool Put(json value) {
    Slot() = std::move(value);
    return true;
  }
  bool Open(json value) {
    json& slot = Slot();
    slot = std::move(value);
    open_.push_back({&slot, {}, 0});
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }
  // Where the next value goes; a list grows by it.
  json& Slot() {
    if (open_.empty()) return root_;
    Container& top = open_.back();
    if (top.value->is_object()) return (*top.value)[top.key];
    ++top.entries;
    top.value->push_back(nullptr);
    return top.value->back();
  }
  // The place of the value being read, as JsonPlace spells places.
  std::string Place() const {
    std::string out;
    for (std::size_t i = 0; i < open_.size(); ++i) {
      const Container& o = open_[i];
      if (o.value->is_object()) {
        if (!out.empty()) out += '.';
        out += o.key;
      } else {
        // A list below the top holds the open value as its last entry; the
        // top one is about to take its next.
        const bool top = i + 1 == open_.size();
        out += "[" + std::to_string(top ? o.entries : o.entries - 1) + "]";
      }
    }
    return out.empty() ? "top level" : out;
  }

  std::string_view text_;
  const std::string& file_;
  json root_;
  std::vector<Container> open_;
};

}  // namespace

json ParseJsonText(std::string_view text, const std::string& file) {
  CheckDepth(text, file);
  Builder builder(text, file);
  try {
    json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json,
                    /*strict=*/true, /*ignore_comments=*/true);
  } catch (const json::exception& e) {
    // The parser reports its refusals through the builder; anything else the
    // library throws still ends as the file's one line.
    throw SceneError(file + ": " + Reason(e));
  }
  return builder.Take();
}

std::string ReadTextFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec))
    throw SceneError(path.string() + ": cannot be read: no such file");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SceneError(path.string() + ": cannot be read: " + std::strerror(errno));
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw SceneError(path.string() + ": cannot be read");
  return text.str();
}

json ReadJsonFile(const std::filesystem::path& path) {
  return ParseJsonText(ReadTextFile(path), path.string());
}

}  // namespace sl
