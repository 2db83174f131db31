#include "app/application.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <random>

#include "app/autoplay_run.h"
#include "app/command_line.h"
#include "app/desktop_run.h"
#include "app/desktop_session.h"
#include "app/exit_code.h"
#include "app/model_check.h"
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
#include "platform/core/log.h"
#include "platform/core/one_line.h"
#include "platform/core/state_hash.h"
#include "platform/desktop/desktop_error.h"
#include "platform/store/sqlite_store.h"
#include "platform/store/store_error.h"
#include "platform/store/store_registry.h"

namespace sl::app {

int Application::Run(std::ostream& out, std::ostream& err) {
  if (options_.check_content) {
    // The content is first read and checked as the program does when it
    // starts, so the check refuses what the program refuses, with its line;
    // the level data is then checked against each level's objects.
    Engine engine;
    try {
      if (content_) content_(engine, options_.content);
    } catch (const SceneError& e) {
      err << e.what() << "\n";
      return kExitMalformed;
    }
    const int levels =
        game::RunLevelDataCheck(folders_ ? folders_(options_.content)
                                         : std::vector<std::filesystem::path>{options_.content},
                                out, err);
    if (levels == kExitMalformed) return levels;
    // Then the art: the models the scenes and templates name, their clips
    // and their guns' muzzles (app/model_check.h).
    std::vector<std::string> mistakes;
    try {
      mistakes = CheckModels(engine);
    } catch (const SceneError& e) {
      err << e.what() << "\n";
      return kExitMalformed;
    }
    for (const std::string& line : mistakes) err << OneLine(line) << "\n";
    return mistakes.empty() ? levels : kExitFailed;
  }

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
  // So is the debug log's file, for the lines they write meanwhile.
  std::optional<LogFile> log_file;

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
  // The debug log: into a file beside a profile file, and to standard error
  // with --log; a run that cannot keep the file says so once and goes on.
  if (const auto* file = dynamic_cast<const SqliteStore*>(profile.get()))
    if (const std::filesystem::path at = LogFile::Beside(file->path()); !at.empty()) try {
        log_file.emplace(at);
      } catch (const std::runtime_error& e) {
        err << "strikeline: no debug log file (" << OneLine(e.what()) << ")\n";
      }
  if (log_file || options_.log)
    engine.log().SetSink([&log_file, &err, to_err = options_.log](std::string_view line) {
      if (log_file && !log_file->Write(line)) {
        err << "strikeline: the debug log file stops here (" << OneLine(log_file->path().string())
            << ": " << OneLine(log_file->failure()) << ")\n";
        log_file.reset();
      }
      if (to_err) err << line << "\n";
    });

  const double frame_time = 1.0 / options_.fps;
  std::function<void(Engine&)> print_hash;
  if (options_.print_hash)
    print_hash = [&out](Engine& e) {
      out << "frame " << e.frame() << " hash " << StateHash::ToText(StateHash::Of(e)) << "\n";
    };
  if (options_.autoplay()) return RunAutoplay(engine, options_, print_hash, out, err);
  // Under a script, a window only when asked for; without one, wherever a
  // display lets it open, unless the run is a timed headless one.
  const bool window_asked = options_.window_width || options_.fullscreen;
  const bool wants_window =
      script ? window_asked : !options_.headless && (window_asked || !options_.seconds_given);
  std::unique_ptr<DesktopSession> session;
  if (wants_window) {
    DesktopSettings settings;
    settings.window.width = options_.window_width.value_or(settings.window.width);
    settings.window.height = options_.window_height.value_or(settings.window.height);
    settings.window.fullscreen = options_.fullscreen;
    settings.gyro = GyroAim(options_.gyro, options_.gyro_sensitivity);
    settings.content_dir = options_.content;
    settings.record_sounds = script.has_value();
    try {
      session = std::make_unique<DesktopSession>(engine, settings);
    } catch (const DesktopError& e) {
      if (script) {
        err << "strikeline: --window: " << OneLine(e.what()) << "\n";
        return kExitMalformed;
      }
      err << "strikeline: no window (" << OneLine(e.what()) << "); running headless for "
          << Value(options_.seconds).ToText() << " s\n";
    }
    if (session && !session->audible())
      err << "strikeline: no sound (" << OneLine(session->silentBecause()) << ")\n";
  }

  if (script) {
    ScriptRunner runner(engine, steps_, frame_time);
    if (session) {
      // Each frame the script runs is shown, and the window's own events
      // (a player's hand on the mouse, a close) are taken in between.
      runner.SetFrameObserver([&, print_hash](Engine& e) {
        if (print_hash) print_hash(e);
        if (!session->PumpEvents()) throw std::runtime_error("the window was closed");
        session->BeforeFrame(frame_time);
        session->Draw();
      });
      runner.SetFrameWriter([&](const std::string& path) { session->Screenshot(path); });
    } else {
      runner.SetFrameObserver(print_hash);
    }
    return runner.Run(*script, out, err);
  }

  if (session) {
    WindowRun played;
    const int ran = RunReportingFaults(
        err,
        [&] {
          engine.LoadScene(0);
          played = PlayInWindow(
              engine, *session, frame_time,
              options_.seconds_given ? std::optional(options_.seconds) : std::nullopt, print_hash);
        },
        [&](const std::exception& e) {
          return "strikeline: the game stopped at frame " + std::to_string(engine.frame()) + ": " +
                 e.what();
        });
    if (ran != kExitPassed) return ran;
    out << "strikeline: played " << played.frames << " frames ("
        << Value(static_cast<double>(played.frames) * frame_time).ToText() << " s) in a "
        << session->window().drawableSize().x << " x " << session->window().drawableSize().y
        << " window at " << options_.fps << " fps with seed " << seed << "; open scene \""
        << OneLine(engine.activeScene().name()) << "\"\n";
    return kExitPassed;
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
  // Skips the program name; with an argc of 0 there is none to skip and the list is empty.
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  CommandLine::Result parsed = CommandLine::Parse(args);
  // No options means the parser has already settled the outcome, so only its text and status
  // remain to be passed on.
  if (!parsed.options) {
    (parsed.to_stderr ? std::cerr : std::cout) << parsed.text << std::flush;
    return parsed.exit_code;
  }
  Application app(std::move(*parsed.options), std::move(content), AllSteps(), std::move(folders));
  return app.Run(std::cout, std::cerr);
}

}  // namespace sl::app
