#pragma once
// Content files as text: read whole, then parsed as JSON with comments. Every
// refusal of the text (a syntax error, a number too large for any number
// kind, nesting past kMaxJsonDepth) is one SceneError line naming the file.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace sl {

// Objects and lists of a content file nest at most this deep (the file's top
// value is level 1). The loaders walk files by recursion, and no real scene
// comes near: an object's children sit two levels below it.
inline constexpr std::size_t kMaxJsonDepth = 256;

// Parses JSON with comments. Throws SceneError:
//   "FILE:LINE:COLUMN: REASON" for a syntax error or nesting past the limit,
//   "FILE: PLACE: REASON" for a value the library cannot hold (1e400).
nlohmann::json ParseJsonText(std::string_view text, const std::string& file);
// The whole file; one that cannot be read throws SceneError "FILE: REASON".
std::string ReadTextFile(const std::filesystem::path& path);
nlohmann::json ReadJsonFile(const std::filesystem::path& path);

}  // namespace sl
