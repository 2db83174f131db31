#pragma once
// Several content folders played as one build: each folder's assets and
// templates join the engine's registry in turn, so a later folder's scenes may
// use an earlier one's, and each folder's scenes follow the earlier folders'
// in the build list. The test build of the program plays the fixture scenes
// of tests/content this way, after the game's own.

#include <filesystem>
#include <vector>

namespace sl {
class Engine;
}

namespace sl::app {

// Throws SceneError (one line) as Content::Load does, and for a scene name a
// later folder has again; an engine that was refused keeps the folders read
// before the bad one.
void LoadContentFolders(Engine& engine, const std::vector<std::filesystem::path>& dirs);

}  // namespace sl::app
