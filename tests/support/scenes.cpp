/*
 * Feeds scenes to an engine from a file or from text, or writes them out as a content folder. The
 * two Add functions parse while registering, so a malformed scene throws there and not later in
 * OpenScene.
 */
#include "support/scenes.h"

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/scene_file.h"
#include "support/temp_dir.h"

namespace sl::test {

void AddSceneFile(Engine& engine, const std::string& name, const std::filesystem::path& file) {
  engine.RegisterScene(
      name, SceneFile::Builder(SceneFile::Read(file, LookupIn(engine.assets())), engine.assets()));
}

void AddSceneText(Engine& engine, const std::string& name, std::string_view text) {
  engine.RegisterScene(
      name, SceneFile::Builder(SceneFile::Parse(name + ".json", text, LookupIn(engine.assets())),
                               engine.assets()));
}

void OpenScene(Engine& engine, const std::string& name, double dt) {
  engine.LoadScene(name);
  // The scene opens during this frame, so tests can look at it on return.
  engine.Step(dt);
}

void WriteContent(const std::filesystem::path& dir,
                  const std::vector<std::pair<std::string, std::string>>& scenes) {
  std::filesystem::create_directories(dir / "scenes");
  // Starting from array() makes an empty scene list come out as [] where a default json value
  // would give null.
  nlohmann::json names = nlohmann::json::array();
  for (const auto& [name, text] : scenes) {
    names.push_back(name);
    WriteBytes(dir / "scenes" / (name + ".json"), text);
  }
  WriteBytes(dir / "build.json", nlohmann::json{{"scenes", names}}.dump());
}

}  // namespace sl::test
