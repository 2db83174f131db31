#pragma once
// Reading the declarations of render assets in content/assets.json. Each
// throws std::runtime_error with the reason alone; the content loader adds the
// file and the place.

#include <initializer_list>
#include <string_view>

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

namespace sl::render_declaration {

// `props` is an object whose keys are all in `allowed`.
void ExpectKeys(const nlohmann::json& props, std::string_view kind,
                std::initializer_list<std::string_view> allowed);
// The required "size": [width, height], whole pixels, each at least 1.
glm::ivec2 ReadPixelSize(const nlohmann::json& props, std::string_view kind);
// [r, g, b] or [r, g, b, a], each 0..1 (alpha 1 when left out); `what` names
// the value in the reason.
glm::vec4 ReadColor(const nlohmann::json& value, const std::string& what);

}  // namespace sl::render_declaration
