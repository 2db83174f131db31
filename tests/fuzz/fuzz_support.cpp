/*
 * Serves targets that run again and again in one process: the game install, the scratch folder's
 * owner and the content engine are function-local statics built on first use, while the folder
 * itself is emptied at each request. ContentEngine installs the game itself before it loads, so it
 * can be called first. Finding aborts, which skips static destructors and so leaves the scratch
 * folder on disk.
 */
#include "fuzz/fuzz_support.h"
#include "app/game_install.h"
#include "platform/core/installer.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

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

struct Scratch {
  Scratch() {
    const char* tmp = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp; the process id keeps parallel runs out of each
    // other's folders.
    path = std::filesystem::path(tmp && *tmp ? tmp : "/tmp") /
           ("strikeline_fuzz_" + std::to_string(::getpid()));
  }
  ~Scratch() {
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
  // Unlike the removal above, this throws when it fails.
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
