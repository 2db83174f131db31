// The content-folder loader. An input is a folder's files as one text (see
// WriteFolder in fuzz_support.h). The folder either installs into an engine
// or is refused with one SceneError line.

#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/core/content.h"
#include "platform/core/engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sl::fuzz::InstallTheGame();
  const std::filesystem::path dir = sl::fuzz::FreshScratch() / "content";
  std::filesystem::create_directories(dir);
  sl::fuzz::WriteFolder(sl::fuzz::Text(data, size), dir);
  sl::Engine engine;
  engine.log().SetEnabled(false);
  try {
    sl::Content::Load(engine, dir);
  } catch (const sl::SceneError& e) {
    if (std::string(e.what()).find('\n') != std::string::npos)
      sl::fuzz::Finding(std::string("a refusal of more than one line: ") + e.what());
  }
  return 0;
}
