#include "app/application.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <random>

#include "app/autoplay_run.h"
#include "app/command_line.h"
#include "app/exit_code.h"
#include "app/profile_opener.h"
#include "app/run_faults.h"
#include "app/script/install.h"
#include "app/script/script_error.h"
#include "app/script/script_grammar.h"
#include "app/script/script_parser.h"
#include "app/script/script_runner.h"
#include "app/script/step_context.h"
#include "objectives/level_data_check.h"
#include "platform/android/android_activity.h"
#include "platform/core/content.h"
#include "platform/core/engine.h"
#include "platform/core/one_line.h"
#include "platform/core/state_hash.h"
#include "platform/store/store_error.h"
#include "platform/store/store_registry.h"

namespace sl::app {

int Application::Run(std::ostream& out, std::ostream& err) {
  // The check reads the scene files as written; no engine is needed.
  if (options_.check_content)
    return game::RunLevelDataCheck(folders_ ? folders_(options_.content)
                                            : std::vector<std::filesystem::path>{options_.content},
                                   out, err);

  // The whole script is read before anything else, so a malformed one
  // changes nothing.
  std::optional<Script> script;
  if (options_.script) {
    try {
      script = ScriptParser(steps_).ParseFile(*options_.script);
    } catch (const ScriptError& e) {
      err << e.what() << "\n";
      return kExitMalformed;
    }
  }

  // Declared before the engine, so that components still reach the profile
  // while the engine tears its objects down.
  std::unique_ptr<KeyValueStore> profile;
  std::optional<StoreRegistry::Scope> installed;

  Engine engine;
  const std::uint64_t seed = options_.seed ? *options_.seed : std::random_device{}();
  engine.random().Seed(seed);
  SimulatedAdvertService& adverts = AndroidActivity::Of(engine).service();
  adverts.SetAnswer(options_.ads);
  if (!options_.store_platform.empty())
    adverts.SetStaticText("platformName", options_.store_platform);
  try {
    if (content_) content_(engine, options_.content);
  } catch (const SceneError& e) {
    err << e.what() << "\n";
    return kExitMalformed;
  }

  // Opened once the script and the content are known to be sound, so that a
  // refused run creates no profile file.
  try {
    profile = ProfileOpener::Open(options_);
  } catch (const StoreError& e) {
    err << e.what() << "\n";
    return kExitProfileFailed;
  }
  installed.emplace(*profile);

  const double frame_time = 1.0 / options_.fps;
  std::function<void(Engine&)> print_hash;
  if (options_.print_hash)
    print_hash = [&out](Engine& e) {
      out << "frame " << e.frame() << " hash " << StateHash::ToText(StateHash::Of(e)) << "\n";
    };
  if (options_.autoplay()) return RunAutoplay(engine, options_, print_hash, out, err);
  if (script) {
    ScriptRunner runner(engine, steps_, frame_time);
    runner.SetFrameObserver(print_hash);
    return runner.Run(*script, out, err);
  }

  StepContext context(engine, frame_time);
  context.SetFrameObserver(print_hash);
  const int ran = RunReportingFaults(
      err,
      [&] {
        engine.LoadScene(0);
        // At least one frame, so that the first scene opens.
        context.RunFrames(std::max<std::uint64_t>(1, context.FramesFor(options_.seconds)));
      },
      [&](const std::exception& e) {
        return "strikeline: the headless run stopped at frame " + std::to_string(engine.frame()) +
               ": " + e.what();
      });
  if (ran != kExitPassed) return ran;
  out << "strikeline: ran " << engine.frame() << " frames ("
      << Value(static_cast<double>(engine.frame()) * frame_time).ToText() << " s) headless at "
      << options_.fps << " fps with seed " << seed << "; open scene \""
      << OneLine(engine.activeScene().name()) << "\"\n";
  return kExitPassed;
}

StepTable Application::AllSteps() {
  Installer in;
  StepTable steps = ScriptGrammar::Standard();
  InstallSteps(in, steps);
  return steps;
}

ContentSetup Application::SceneFiles() {
  return [](Engine& engine, const std::string& dir) { Content::Load(engine, dir); };
}

int Application::Main(int argc, char** argv, ContentSetup content, ContentFolders folders) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  CommandLine::Result parsed = CommandLine::Parse(args);
  if (!parsed.options) {
    (parsed.to_stderr ? std::cerr : std::cout) << parsed.text << std::flush;
    return parsed.exit_code;
  }
  Application app(std::move(*parsed.options), std::move(content), AllSteps(), std::move(folders));
  return app.Run(std::cout, std::cerr);
}

}  // namespace sl::app
