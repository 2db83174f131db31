/*
 * Checks the JSON that declares render assets and converts its values. ExpectKeys refuses unknown
 * properties, while ReadPixelSize and ReadColor return a converted value or throw an error that
 * says what was expected.
 */
#include "platform/render/asset_declaration.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace sl::render_declaration {

void ExpectKeys(const nlohmann::json& props, std::string_view kind,
                std::initializer_list<std::string_view> allowed) {
  // The allowed names, quoted and separated by commas, for use in both error messages.
  std::string list;
  for (std::string_view a : allowed) list += (list.empty() ? "\"" : ", \"") + std::string(a) + "\"";
  if (!props.is_object())
    throw std::runtime_error("a " + std::string(kind) + " is declared by an object with " + list);
  for (auto it = props.begin(); it != props.end(); ++it) {
    bool known = false;
    for (std::string_view a : allowed) known = known || it.key() == a;
    if (!known)
      throw std::runtime_error("a " + std::string(kind) + " has no property \"" + it.key() +
                               "\" (it takes " + list + ")");
  }
}

glm::ivec2 ReadPixelSize(const nlohmann::json& props, std::string_view kind) {
  const std::string want =
      "a " + std::string(kind) + " needs \"size\": [width, height], whole pixels of at least 1";
  auto it = props.find("size");
  // Tested in this order so that the array is known to have two elements before it is indexed.
  // find gives end() when props is not an object, so that case throws here too.
  if (it == props.end() || !it->is_array() || it->size() != 2) throw std::runtime_error(want);
  glm::ivec2 size;
  for (int i = 0; i < 2; ++i) {
    const nlohmann::json& v = (*it)[static_cast<std::size_t>(i)];
    // The range is checked in 64 bits before the value is narrowed to int. 65536 is the largest
    // size accepted, and 512.0 is refused because it parses as a floating-point number.
    if (!v.is_number_integer() || v.get<std::int64_t>() < 1 || v.get<std::int64_t>() > 1 << 16)
      throw std::runtime_error(want + ", got " + it->dump());
    size[i] = v.get<int>();
  }
  return size;
}

glm::vec4 ReadColor(const nlohmann::json& value, const std::string& what) {
  const std::string want = what + " needs [r, g, b] or [r, g, b, a], each 0 to 1";
  if (!value.is_array() || (value.size() != 3 && value.size() != 4))
    throw std::runtime_error(want + ", got " + value.dump());
  // Starting from ones gives a three-number colour its alpha: [1, 0, 0] becomes (1, 0, 0, 1).
  glm::vec4 color(1);
  for (std::size_t i = 0; i < value.size(); ++i) {
    const nlohmann::json& v = value[i];
    if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 1)
      throw std::runtime_error(want + ", got " + value.dump());
    color[static_cast<int>(i)] = v.get<float>();
  }
  return color;
}

}  // namespace sl::render_declaration
