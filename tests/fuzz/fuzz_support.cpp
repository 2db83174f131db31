/*
 * Gives fuzz targets their common ground: the game's installs, a per-process scratch folder,
 * byte-exact file access, and one way to stop. A target that reads folders empties the scratch
 * folder through FreshScratch, then has WriteFolder split its input into files there; PackFolder
 * turns a real folder into that same text form. The scratch path, the installs and the content
 * engine are function-local statics, so they outlive a single input and carry over to the next.
 */
#include "fuzz/fuzz_support.h"
#include "app/game_install.h"
#include "platform/core/installer.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/core/content.h"
#include "platform/core/engine.h"

namespace sl::fuzz {

void InstallTheGame() {
  static const bool installed = [] {
    Installer in;
    app::InstallGame(in);
    return true;
  }();
  (void)installed;
}
namespace {

// The process id in the name keeps fuzzers running side by side out of each other's folders.
struct Scratch {
  Scratch() {
    const char* tmp = std::getenv("TMPDIR");
    path = std::filesystem::path(tmp && *tmp ? tmp : "/tmp") /
           ("strikeline_fuzz_" + std::to_string(::getpid()));
  }
  ~Scratch() {
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

}  // namespace

std::filesystem::path FreshScratch() {
  static Scratch scratch;
  std::error_code ec;
  std::filesystem::remove_all(scratch.path, ec);
  std::filesystem::create_directories(scratch.path);
  return scratch.path;
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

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
  // One slash at most: "scenes/A.json" passes, "a/b/c.json" does not. Two dots in a row are
  // refused anywhere, even in "a..b".
  return slashes <= 1 && path.find("..") == std::string_view::npos;
}

constexpr std::string_view kMark = "=== ";

}  // namespace

void WriteFolder(std::string_view input, const std::filesystem::path& dir) {
  // Text before the first mark belongs to no file. A later mark is found by the line break before
  // it, which the loop steps over.
  std::size_t at = input.starts_with(kMark) ? 0 : input.find("\n=== ");
  while (at != std::string_view::npos) {
    if (input[at] == '\n') ++at;
    const std::size_t name_end = input.find('\n', at);
    if (name_end == std::string_view::npos) return;
    const std::string_view name = input.substr(at + kMark.size(), name_end - at - kMark.size());
    const std::size_t next = input.find("\n=== ", name_end);
    const std::size_t end = next == std::string_view::npos ? input.size() : next;
    // For "=== a\nxy\n=== b\nz", name_end is 5 and next is 8, so "a" gets the two bytes "xy" and
    // not the line break before the mark.
    const std::string_view text = input.substr(name_end + 1, end - name_end - 1);
    if (Acceptable(name)) {
      std::error_code ec;
      std::filesystem::create_directories((dir / name).parent_path(), ec);
      // A name such as "." passes Acceptable yet is a folder, which cannot be opened as a file.
      if (!std::filesystem::is_directory(dir / name, ec)) WriteBytes(dir / name, text);
    }
    at = next;
  }
}

std::string PackFolder(const std::filesystem::path& dir) {
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      paths.push_back(std::filesystem::relative(entry.path(), dir).generic_string());
  // Directory iteration has no set order; sorting makes the same folder pack to the same bytes.
  std::sort(paths.begin(), paths.end());
  std::string packed;
  for (const std::string& path : paths) {
    std::string text = ReadBytes(dir / path);
    if (text.ends_with('\n')) text.pop_back();  // the line break before the next mark
    packed += std::string(packed.empty() ? "" : "\n") + std::string(kMark) + path + "\n" + text;
  }
  return packed;
}

Engine& ContentEngine() {
  InstallTheGame();
  static const std::unique_ptr<Engine> engine = [] {
    auto made = std::make_unique<Engine>();
    made->log().SetEnabled(false);
    Content::Load(*made, STRIKELINE_CONTENT_DIR);
    return made;
  }();
  return *engine;
}

void Finding(const std::string& what) {
  std::fprintf(stderr, "FINDING: %s\n", what.c_str());
  std::abort();
}

}  // namespace sl::fuzz
