#pragma once
// A scene file (docs/scene-format.md): parsed and checked once, by building it
// in full and holding what it built to its classes' rules (required wiring,
// scene_rules.h); built again into a fresh scene at each load. A file that breaks the
// format is refused with one line naming the file, the place and the reason.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/template_library.h"

namespace sl {

class SceneFile {
 public:
  // `file` names the text in error lines. Assets and templates outside the
  // file's own "templates" section are found through `lookup`. Throws SceneError.
  static std::shared_ptr<const SceneFile> Parse(std::string file, std::string_view text,
                                                const AssetLookup& lookup);
  static std::shared_ptr<const SceneFile> Read(const std::filesystem::path& path,
                                               const AssetLookup& lookup);

  // Adds the scene's objects, dormant, as roots of `scene`. Throws SceneError
  // only if `lookup` lacks an asset the file was checked against; the scene is
  // then partly filled, for the caller to discard (Engine::ApplyLoad does).
  void Build(Scene& scene, const AssetLookup& lookup) const;
  // A builder for Engine::RegisterScene that finds assets in `assets`.
  static SceneBuilder Builder(std::shared_ptr<const SceneFile> file, const AssetRegistry& assets);

  const std::string& file() const { return file_; }
  // Objects one build makes, template contents included.
  std::size_t objectCount() const { return object_count_; }
  // The scene's own templates (its "templates" section), built.
  const Template* FindTemplate(std::string_view name) const { return templates_->Find(name); }

 private:
  SceneFile() = default;
  // `check_rules`: hold the built scene to its classes' rules (scene_rules.h).
  void Build(Scene& scene, const AssetLookup& lookup, bool check_rules) const;

  std::string file_;
  nlohmann::json doc_;
  std::unique_ptr<TemplateLibrary> templates_;
  std::size_t object_count_ = 0;
};

}  // namespace sl
