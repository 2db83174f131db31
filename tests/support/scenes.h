#pragma once
// Scenes for tests: scene files from disk or from text, registered with an
// engine under a name (their assets and templates from its registry), and
// opened the way the program opens them.

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/frames.h"

namespace sl {
class Engine;
}

namespace sl::test {

// Each throws SceneError when the file breaks the scene format.
void AddSceneFile(Engine& engine, const std::string& name, const std::filesystem::path& file);
// `text` is named NAME.json in error lines.
void AddSceneText(Engine& engine, const std::string& name, std::string_view text);
// Loads the scene and runs the frame it opens in.
void OpenScene(Engine& engine, const std::string& name, double dt = kFrame);

// A scene with no objects.
inline constexpr std::string_view kEmptyScene = R"({"objects": []})";
// Writes a content folder into `dir`: build.json listing the scenes in order,
// and scenes/NAME.json with each one's text. Throws when it cannot write.
void WriteContent(const std::filesystem::path& dir,
                  const std::vector<std::pair<std::string, std::string>>& scenes);

}  // namespace sl::test
