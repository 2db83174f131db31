/*
 * Spells out where a JSON value sits and checks its kind, so that a mismatch ends as a SceneError
 * naming file and place. A place holds only pointers and views; its text is put together on demand
 * by walking up the parents. The checks rely on Fail throwing: the code after each test may take
 * the kind for granted.
 */
#include "platform/core/json_place.h"

#include "platform/core/engine.h"

namespace sl {

using nlohmann::json;

// Parents write first, so the path reads from the top: key "objects", index 2, key "speed" gives
// "objects[2].speed". An empty key adds nothing, which keeps the file's top from leaving a leading
// dot.
void JsonPlace::Append(std::string& out) const {
  if (parent_) parent_->Append(out);
  if (index_ != kNoIndex) {
    out += '[';
    out += std::to_string(index_);
    out += ']';
  } else if (!key_.empty()) {
    if (!out.empty()) out += '.';
    out += key_;
  }
}

std::string JsonPlace::ToString() const {
  std::string out;
  Append(out);
  return out.empty() ? "top level" : out;
}

void JsonPlace::Fail(std::string_view reason) const {
  throw SceneError(*file_ + ": " + ToString() + ": " + std::string(reason));
}

const char* JsonKindName(const json& j) {
  switch (j.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
      return "an integer";
    case json::value_t::number_float:
      return "a real";
    case json::value_t::string:
      return "a text";
    case json::value_t::array:
      return "a list";
    case json::value_t::object:
      return "an object";
    default:
      return "a value";
  }
}

void ExpectObject(const json& j, const JsonPlace& place) {
  if (!j.is_object()) place.Fail(std::string("expected an object, got ") + JsonKindName(j));
}

void ExpectObject(const json& j, const JsonPlace& place,
                  std::initializer_list<std::string_view> allowed) {
  ExpectObject(j, place);
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    for (std::string_view k : allowed) known = known || k == it.key();
    if (known) continue;
    std::string keys;
    for (std::string_view k : allowed) keys += (keys.empty() ? "" : ", ") + std::string(k);
    place.Key(it.key()).Fail("unknown key (expected one of: " + keys + ")");
  }
}

const std::string& ExpectText(const json& j, const JsonPlace& place) {
  if (!j.is_string()) place.Fail(std::string("expected a text, got ") + JsonKindName(j));
  return j.get_ref<const std::string&>();
}

bool ExpectBool(const json& j, const JsonPlace& place) {
  if (!j.is_boolean()) place.Fail(std::string("expected a boolean, got ") + JsonKindName(j));
  return j.get<bool>();
}

std::int64_t ExpectInt(const json& j, const JsonPlace& place) {
  // This must come before the conversion: the library counts unsigned values as integers too, so
  // 9223372036854775808 would pass the next test and wrap to a negative number.
  if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
    place.Fail("integer is out of range");
  if (!j.is_number_integer())
    place.Fail(std::string("expected an integer, got ") + JsonKindName(j));
  return j.get<std::int64_t>();
}

const json& ExpectArray(const json& j, const JsonPlace& place) {
  if (!j.is_array()) place.Fail(std::string("expected a list, got ") + JsonKindName(j));
  return j;
}

// On a value that is not an object, find also gives end(), so the key is reported as missing. A
// member holding null counts as present. The result refers into `j` and lives no longer than it.
const json& Require(const json& j, std::string_view key, const JsonPlace& place) {
  auto it = j.find(key);
  if (it == j.end()) place.Fail("missing \"" + std::string(key) + "\"");
  return *it;
}

}  // namespace sl
