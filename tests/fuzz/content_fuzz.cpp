// The content-folder loader. An input is a folder's files, each a line
// "=== PATH" and then its text up to the next such line:
//
//   === build.json
//   {"scenes": ["A"]}
//   === scenes/A.json
//   {"objects": []}
//
// The folder either installs into an engine or is refused with one
// SceneError line.

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/core/content.h"
#include "platform/core/engine.h"

namespace {

// Paths stay inside the folder: names of plain characters, at most two deep.
bool Acceptable(std::string_view path) {
  if (path.empty() || path.size() > 64 || path.front() == '/' || path.back() == '/') return false;
  int slashes = 0;
  for (char c : path) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '_' || c == '-' || c == '.';
    if (c == '/')
      ++slashes;
    else if (!plain)
      return false;
  }
  return slashes <= 1 && path.find("..") == std::string_view::npos;
}

void WriteFolder(std::string_view input, const std::filesystem::path& dir) {
  constexpr std::string_view kMark = "=== ";
  std::size_t at = input.starts_with(kMark) ? 0 : input.find("\n=== ");
  while (at != std::string_view::npos) {
    if (input[at] == '\n') ++at;
    const std::size_t name_end = input.find('\n', at);
    if (name_end == std::string_view::npos) return;
    const std::string_view name = input.substr(at + kMark.size(), name_end - at - kMark.size());
    const std::size_t next = input.find("\n=== ", name_end);
    const std::size_t end = next == std::string_view::npos ? input.size() : next;
    const std::string_view text = input.substr(name_end + 1, end - name_end - 1);
    if (Acceptable(name)) {
      std::error_code ec;
      std::filesystem::create_directories((dir / name).parent_path(), ec);
      if (!std::filesystem::is_directory(dir / name, ec)) sl::fuzz::WriteBytes(dir / name, text);
    }
    at = next;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sl::fuzz::InstallTheGame();
  const std::filesystem::path dir = sl::fuzz::FreshScratch() / "content";
  std::filesystem::create_directories(dir);
  WriteFolder(sl::fuzz::Text(data, size), dir);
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
