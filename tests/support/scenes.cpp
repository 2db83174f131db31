#include "support/scenes.h"

#include "platform/core/engine.h"
#include "platform/core/scene_file.h"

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
  engine.Step(dt);
}

}  // namespace sl::test
