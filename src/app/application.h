#pragma once

#include <functional>
#include <iosfwd>
#include <string>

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

// One run of the program: headless under a script, or headless for a while.
class Application {
 public:
  Application(Options options, ContentSetup content, StepTable steps)
      : options_(std::move(options)), content_(std::move(content)), steps_(std::move(steps)) {}

  // Returns the exit status (see ExitCode).
  int Run(std::ostream& out, std::ostream& err);

  // The whole program: command line, the game's content files, every step the
  // linked engine parts can run.
  static int Main(int argc, char** argv);
  // The script language with the handlers of every linked engine part.
  static StepTable AllSteps();
  // Reads the scenes of a content folder (build.json and its scene files).
  static ContentSetup SceneFiles();

 private:
  Options options_;
  ContentSetup content_;
  StepTable steps_;
};

}  // namespace sl::app
