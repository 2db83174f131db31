#pragma once
// What the fuzz targets share: a scratch folder of the process's own, the
// shipped content, and a way to stop with a finding.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace sl {
class Engine;
}

namespace sl::fuzz {

// A folder of this process's own, made on first use and emptied by each
// call; removed when the process ends.
std::filesystem::path FreshScratch();

void WriteBytes(const std::filesystem::path& path, std::string_view bytes);
std::string ReadBytes(const std::filesystem::path& path);

// A content folder as one text, the input of the targets that read folders:
// each file a line "=== PATH" and then its text up to the next such line.
//
//   === build.json
//   {"scenes": ["A"]}
//   === scenes/A.json
//   {"objects": []}
//
// WriteFolder writes the files of `input` into `dir`, skipping a path that
// would leave it (plain names, at most one folder deep). PackFolder is the
// other way: the JSON files of a folder, sorted by path, so that a shipped
// folder seeds those targets as it stands.
void WriteFolder(std::string_view input, const std::filesystem::path& dir);
std::string PackFolder(const std::filesystem::path& dir);

// Installs what the game ships (its classes, asset kinds and modules), once.
void InstallTheGame();

// The engine the targets load into, with the shipped content's assets and
// templates installed (so scene files can name them), made once.
Engine& ContentEngine();

// A finding: prints `what` and aborts, as a sanitizer report would.
[[noreturn]] void Finding(const std::string& what);

// The input as text.
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace sl::fuzz
