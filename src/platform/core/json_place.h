#pragma once
// Where a value sits in a content file, for error lines: a chain of keys and
// indices from the file's top ("objects[2].components[0].fields.speed"). Places
// live on the stack of the code that walks the file; a child place refers to
// its parent, so keep each level named while its children are in use.

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/json_text.h"

namespace sl {

class JsonPlace {
 public:
  // The top of `file`, or a place inside it spelled as `prefix` ("templates.Lamp").
  explicit JsonPlace(const std::string& file, std::string_view prefix = {})
      : file_(&file), key_(prefix) {}

  JsonPlace Key(std::string_view key) const { return JsonPlace(this, key, kNoIndex); }
  JsonPlace Index(std::size_t index) const { return JsonPlace(this, {}, index); }

  const std::string& file() const { return *file_; }
  // "top level" for the top of the file.
  std::string ToString() const;
  // Throws SceneError "FILE: PLACE: REASON".
  [[noreturn]] void Fail(std::string_view reason) const;

 private:
  static constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);
  JsonPlace(const JsonPlace* parent, std::string_view key, std::size_t index)
      : parent_(parent), file_(parent->file_), key_(key), index_(index) {}
  void Append(std::string& out) const;

  const JsonPlace* parent_ = nullptr;
  const std::string* file_;
  std::string_view key_;
  std::size_t index_ = kNoIndex;
};

// The JSON kind of `j` as an error line says it: "a text", "an integer", ...
const char* JsonKindName(const nlohmann::json& j);

// Checks that `j` is an object (whose keys are all in `allowed`).
void ExpectObject(const nlohmann::json& j, const JsonPlace& place);
void ExpectObject(const nlohmann::json& j, const JsonPlace& place,
                  std::initializer_list<std::string_view> allowed);
const std::string& ExpectText(const nlohmann::json& j, const JsonPlace& place);
bool ExpectBool(const nlohmann::json& j, const JsonPlace& place);
std::int64_t ExpectInt(const nlohmann::json& j, const JsonPlace& place);
const nlohmann::json& ExpectArray(const nlohmann::json& j, const JsonPlace& place);
// The member `key` of object `j`, failing at `place` when it is missing.
const nlohmann::json& Require(const nlohmann::json& j, std::string_view key,
                              const JsonPlace& place);

}  // namespace sl
