// The scene-file loader: any text is either a scene that builds, again and
// again, or one SceneError line.

#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sl::fuzz::InstallTheGame();
  sl::Engine& engine = sl::fuzz::ContentEngine();
  const sl::AssetLookup lookup = sl::LookupIn(engine.assets());
  try {
    auto file = sl::SceneFile::Parse("fuzz.json", sl::fuzz::Text(data, size), lookup);
    // Checked once, it must build at every load.
    sl::Scene scene("fuzz.json", -1);
    file->Build(scene, lookup);
  } catch (const sl::SceneError& e) {
    if (std::string(e.what()).find('\n') != std::string::npos)
      sl::fuzz::Finding(std::string("a refusal of more than one line: ") + e.what());
  }
  return 0;
}
