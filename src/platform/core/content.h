#pragma once
// The game's content folder: build.json (the build's scene list), assets.json
// (the asset manifest), templates/NAME.json (object templates) and
// scenes/NAME.json (one file per scene of the build). Everything is read and
// checked before any engine sees it, so a bad file refuses the whole folder
// with one line and changes nothing (docs/scene-format.md).

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/asset.h"
#include "platform/core/engine.h"
#include "platform/core/scene_file.h"

namespace sl {

class Content {
 public:
  // Reads and checks the folder; names already in `existing` (the registry the
  // content will join) may not be declared again. Throws SceneError.
  static Content Read(const std::filesystem::path& dir, const AssetRegistry& existing);
  // Read, then Install: what the program does at start.
  static void Load(Engine& engine, const std::filesystem::path& dir);

  // Adds the assets and templates to the engine's registry, sets its build
  // list and registers a builder for each scene. Throws SceneError, adding
  // nothing, when the registry has one of the names already.
  void Install(Engine& engine) &&;

  const std::vector<std::string>& buildList() const { return build_list_; }
  // Null when the build has no scene of that name.
  const SceneFile* scene(std::string_view name) const;
  // The build's scene with the most objects (the first such in build order),
  // for benchmarks that load the largest content.
  const std::string& LargestScene() const;

 private:
  std::vector<std::string> build_list_;
  std::vector<std::shared_ptr<const SceneFile>> scenes_;  // by build index
  std::vector<std::unique_ptr<Asset>> assets_;            // not yet in a registry
};

}  // namespace sl
