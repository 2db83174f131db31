#pragma once
// Pictures of the shipped models as a player would see them, drawn by a
// small software rasteriser from the .glb files themselves (read back and
// mirrored into game axes as the engine does, animated by their own clips,
// skinned by their own weights). For looking at the art: nothing builds or
// ships from it.

#include <filesystem>
#include <string>
#include <vector>

namespace art {

// Draws one contact sheet per model of `content`/models into `out`
// (<name>.png): characters as rows of clip frames with the muzzle marked,
// first-person weapons through the weapon camera, props turned about.
// `only` limits it to those model names.
void PreviewAll(const std::filesystem::path& content, const std::filesystem::path& out,
                const std::vector<std::string>& only);

}  // namespace art
