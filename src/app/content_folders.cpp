/*
 * Loads several content folders into one engine as a single build, in the order given. Each folder
 * is read, compared with the scene names gathered so far, installed and appended to the build
 * list.
 */
#include "app/content_folders.h"

#include <algorithm>
#include <string>

#include "platform/core/content.h"
#include "platform/core/engine.h"

namespace sl::app {

void LoadContentFolders(Engine& engine, const std::vector<std::filesystem::path>& dirs) {
  std::vector<std::string> build;
  // A throw at a later folder leaves the earlier ones installed.
  for (const auto& dir : dirs) {
    Content content = Content::Read(dir, engine.assets());
    for (const std::string& name : content.buildList())
      if (std::find(build.begin(), build.end(), name) != build.end())
        throw SceneError((dir / "build.json").string() + ": scene \"" + name +
                         "\" is in an earlier content folder's build already");
    // Copied now because Install consumes the content.
    const std::vector<std::string> added = content.buildList();
    std::move(content).Install(engine);
    build.insert(build.end(), added.begin(), added.end());
    engine.SetBuildList(build);
  }
}

}  // namespace sl::app
