#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/script/step_table.h"

namespace sl {
class Engine;
}

namespace sl::app {

// Fills a new engine with the game's content from a content folder: registers
// the scenes and sets the build list. Throws SceneError (one line) when the
// content is malformed.
using ContentSetup = std::function<void(Engine& engine, const std::string& content_dir)>;
// The content folders the program plays as one build for a content folder, in
// build order; the level data check (--check-content) reads the same ones.
using ContentFolders =
    std::function<std::vector<std::filesystem::path>(const std::string& content_dir)>;

// One run of the program: headless under a script, or headless for a while.
class Application {
 public:
  // Without `folders`, the content folder is played alone.
  Application(Options options, ContentSetup content, StepTable steps, ContentFolders folders = {})
      : options_(std::move(options)),
        content_(std::move(content)),
        steps_(std::move(steps)),
        folders_(std::move(folders)) {}

  // Returns the exit status (see ExitCode).
  int Run(std::ostream& out, std::ostream& err);

  // The whole program, once its libraries are installed (app/game_install.h):
  // command line, the content folder's files (or what `content` reads, from
  // the folders `folders` gives), every step of the script language.
  static int Main(int argc, char** argv, ContentSetup content = SceneFiles(),
                  ContentFolders folders = {});
  // The script language with the handlers of every step file; installs the
  // engine kinds the steps drive.
  static StepTable AllSteps();
  // Reads the scenes of a content folder (build.json and its scene files).
  static ContentSetup SceneFiles();

 private:
  Options options_;
  ContentSetup content_;
  StepTable steps_;
  ContentFolders folders_;
};

}  // namespace sl::app
