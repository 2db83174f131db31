#include "app/command_line.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/exit_code.h"
#include "app/script/run_limits.h"
#include "app/script/script_numbers.h"
#include "platform/core/one_line.h"

namespace sl::app {
namespace {

constexpr const char* kVersion = "strikeline " STRIKELINE_VERSION;
// The check and its message use this constant, but the help text of --fps spells the limit out, so
// the two must change together.
constexpr int kMaxFps = 1000;

// A number on the command line is written as its digits, without a sign
// ("+1" is refused by each option alike, as the seed's own reading does): a
// whole number digits alone, a real one as std::from_chars reads it.
bool WholeWord(const std::string& text, std::uint64_t& out) {
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, out);
  return error == std::errc() && ptr == end;
}

bool WholeWord(const std::string& text, std::int64_t max, std::int64_t& out) {
  std::uint64_t n = 0;
  if (!WholeWord(text, n) || n > static_cast<std::uint64_t>(max)) return false;
  out = static_cast<std::int64_t>(n);
  return true;
}

bool RealWord(const std::string& text, double& out) {
  return !text.empty() && text.front() != '+' && ParseRealWord(text, out);
}

// The number as CLI11 reads it back into the option: it takes a leading 0 for
// octal ("060" would be 48 frames a second), so the validators that accept a
// number hand it on written plainly.
std::string Plain(double x) {
  char text[64];
  const auto [end, error] = std::to_chars(text, text + sizeof text, x);
  return error == std::errc() ? std::string(text, end) : std::to_string(x);
}

// CLI11 puts the option's name before these messages.
const CLI::Validator kFrameRate(
    [](std::string& text) -> std::string {
      std::int64_t n = 0;
      if (WholeWord(text, kMaxFps, n) && n >= 1) {
        text = std::to_string(n);
        return {};
      }
      return "\"" + OneLine(text) + "\" is not a whole number from 1 to " + std::to_string(kMaxFps);
    },
    "");

const CLI::Validator kSeconds(
    [](std::string& text) -> std::string {
      double s = 0;
      if (RealWord(text, s) && s >= 0 && s <= kMaxRunSeconds) {
        text = Plain(s);
        return {};
      }
      return "\"" + OneLine(text) + "\" is not a number of seconds from 0 to " +
             std::to_string(static_cast<std::int64_t>(kMaxRunSeconds)) + " (ten years)";
    },
    "");

// Reads a mode's name into the number CLI11 stores in the enumeration.
const CLI::Validator kAdvertAnswer(
    [](std::string& text) -> std::string {
      const std::optional<AdvertAnswer> answer = AdvertAnswerFromName(text);
      if (!answer) return "\"" + OneLine(text) + "\" is not reward, fail or manual";
      // The rewritten text reaches CLI11 only because this validator is attached with transform;
      // check would work on a copy and drop the change.
      text = std::to_string(static_cast<int>(*answer));
      return {};
    },
    "");

const CLI::Validator kStorePlatform(
    [](std::string& text) -> std::string {
      // The match is exact, so "vivo" is refused. An option that is not given is not checked and
      // leaves the name empty.
      if (text == "MI" || text == "VIVO" || text == "OPPO") return {};
      return "\"" + OneLine(text) + "\" is not MI, VIVO or OPPO";
    },
    "");

// "1280x720": each side from 1 to kMaxWindowSide pixels.
constexpr int kMaxWindowSide = 16384;
std::optional<std::pair<int, int>> WindowSize(const std::string& text) {
  const auto x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  std::int64_t w = 0, h = 0;
  if (!WholeWord(text.substr(0, x), kMaxWindowSide, w) ||
      !WholeWord(text.substr(x + 1), kMaxWindowSide, h))
    return std::nullopt;
  if (w < 1 || h < 1) return std::nullopt;
  return std::make_pair(static_cast<int>(w), static_cast<int>(h));
}

const CLI::Validator kWindowSize(
    [](std::string& text) -> std::string {
      if (WindowSize(text)) return {};
      return "\"" + OneLine(text) + "\" is not a size WxH in pixels, each from 1 to " +
             std::to_string(kMaxWindowSide);
    },
    "");

const CLI::Validator kGyroMode(
    [](std::string& text) -> std::string {
      const std::optional<GyroMode> mode = GyroModeFromName(text);
      if (!mode) return "\"" + OneLine(text) + "\" is not zoomed, always or off";
      text = std::to_string(static_cast<int>(*mode));
      return {};
    },
    "");

const CLI::Validator kBotSkill(
    [](std::string& text) -> std::string {
      const std::optional<bot::Skill> skill = bot::SkillNamed(text);
      if (!skill) return "\"" + OneLine(text) + "\" is not human or perfect";
      text = std::to_string(static_cast<int>(*skill));
      return {};
    },
    "");

const CLI::Validator kGyroSensitivity(
    [](std::string& text) -> std::string {
      double s = 0;
      if (RealWord(text, s) && s >= GyroAim::kMinSensitivity && s <= GyroAim::kMaxSensitivity) {
        text = Plain(s);
        return {};
      }
      return "\"" + OneLine(text) + "\" is not a number from 0.05 to 10";
    },
    "");

const CLI::Validator kPositiveSeconds(
    [](std::string& text) -> std::string {
      double s = 0;
      if (RealWord(text, s) && s > 0 && s <= kMaxRunSeconds) {
        text = Plain(s);
        return {};
      }
      return "\"" + OneLine(text) + "\" is not a number of seconds above 0 and up to " +
             std::to_string(static_cast<std::int64_t>(kMaxRunSeconds)) + " (ten years)";
    },
    "");

const CLI::Validator kNonEmpty(
    [](std::string& text) -> std::string { return text.empty() ? "the path is empty" : ""; }, "");

// What is read as text first, to be checked and turned into Options after.
struct RawOptions {
  std::optional<std::string> seed;
  std::optional<std::string> window;
  // --autoplay's two words, taken from the option's results after CLI11 (the
  // pair it fills is left unset by an empty word) so that a bad one gets a
  // line of its own.
  std::optional<std::pair<std::string, std::string>> autoplay_pair;
  CLI::Option* autoplay = nullptr;
  CLI::Option* seconds = nullptr;
};

// The ways the program runs: each runs it its own way, so two at once would
// leave one unheard. In the order their refusals name them.
constexpr const char* kModes[] = {"--script", "--autoplay", "--check-content", "--seconds"};
// What a mode has no use for among the other options, which given with it
// would go unheard. The check reads the scene files and runs nothing: of the
// rest only the content folder is its. The bot plays headless: nothing of a
// window is its. An option a mode uses in some of its runs (--gyro under
// --script, which a --window makes use of) goes with it.
struct ModeUse {
  const char* mode;
  bool uses_only;  // `options` are all it uses, else all it has no use for
  std::vector<std::string> options;
};
const ModeUse kModeUses[] = {
    {"--check-content", true, {"--check-content", "--content"}},
    {"--autoplay", false, {"--window", "--fullscreen", "--gyro", "--gyro-sensitivity"}},
};

std::unique_ptr<CLI::App> MakeApp(Options& o, RawOptions& raw) {
  o.content = STRIKELINE_CONTENT_DIR;
  auto app = std::make_unique<CLI::App>(
      "Strikeline: a single-player first-person shooter for phones, here in a window.\n"
      "Without --script it opens a window where there is a display, and runs headless where "
      "there is none; under --script it runs headless unless --window is given.",
      "strikeline");
  app->footer(
      "One mode at a time: --script, --seconds, --check-content or --autoplay (or none, to play). "
      "--check-content takes --content alone; --autoplay opens no window.");
  app->set_version_flag("--version", kVersion, "Print the version and exit");
  app->set_help_flag("-h,--help", "Print this help and exit");
  app->add_option("--script", o.script,
                  "Run under this automation script, headless unless --window "
                  "(docs/automation.md); exit 0 passed, 1 failed, 2 malformed or the profile "
                  "unusable")
      ->type_name("FILE")
      ->check(kNonEmpty);
  // Read as text so that a negative or oversized seed gets our own message.
  app->add_option("--seed", raw.seed, "Seed the random numbers so the run is repeatable")
      ->type_name("N");
  app->add_option("--fps", o.fps,
                  "Frames per second, 1 to 1000; each frame lasts 1/N s of frame time")
      ->type_name("N")
      ->transform(kFrameRate)
      ->capture_default_str();
  app->add_option("--profile", o.profile,
                  "The profile's store file (default: in memory under --script, else "
                  "$XDG_DATA_HOME/strikeline/profile.db or ~/.local/share/strikeline/profile.db)")
      ->type_name("PATH")
      ->check(kNonEmpty);
  app->add_flag("--durable-writes", o.durable_writes,
                "Flush each profile commit to the disk, so a power cut loses nothing either (no "
                "effect on a profile in memory)");
  app->add_flag("--log", o.log,
                "Also write the game's debug log to standard error (it always goes to "
                "strikeline.log beside the profile file; a profile in memory has none)");
  app->add_option("--content", o.content, "The content folder to play")
      ->type_name("DIR")
      ->check(CLI::Validator(CLI::ExistingDirectory).description(""))
      ->capture_default_str();
  raw.seconds = app->add_option("--seconds", o.seconds,
                                "Without --script: run headless for S seconds (with --window, "
                                "keep the window open that long)")
                    ->type_name("S")
                    ->transform(kSeconds)
                    ->capture_default_str();
  app->add_option("--window", raw.window,
                  "Open a window of this size in pixels (default 1280x720), under --script too")
      ->type_name("WxH")
      ->check(kWindowSize);
  app->add_flag("--fullscreen", o.fullscreen, "Open the window over the whole screen");
  // Checked after parsing: CLI11 lists an option's exclusions in no fixed order.
  app->add_flag("--headless", o.headless,
                "Run without a window even where there is a display (not with --window or "
                "--fullscreen)");
  app->add_option("--gyro", o.gyro,
                  "When a game controller's gyroscope turns the view: zoomed (while the scope "
                  "is zoomed), always or off")
      ->type_name("MODE")
      ->transform(kGyroMode)
      ->default_str("zoomed");
  app->add_option("--gyro-sensitivity", o.gyro_sensitivity,
                  "Degrees the view turns per degree the controller turns, 0.05 to 10")
      ->type_name("X")
      ->transform(kGyroSensitivity)
      ->capture_default_str();
  app->add_option("--ads", o.ads,
                  "How the simulated advert service answers a rewarded advert: reward or fail, "
                  "0.5 s of frame time after the request, or manual (only the script's reply "
                  "step answers)")
      ->type_name("MODE")
      ->transform(kAdvertAnswer)
      ->default_str("reward");
  app->add_flag("--print-hash", o.print_hash,
                "After every frame, print \"frame N hash H\": H is 16 hexadecimal digits of a hash "
                "of the whole game state, the same on every run of the same script, seed and fps");
  app->add_option("--store-platform", o.store_platform,
                  "The store platform the Android activity reports in \"platformName\": MI, "
                  "VIVO or OPPO (default: none)")
      ->type_name("NAME")
      ->check(kStorePlatform);
  app->add_flag("--check-content", o.check_content,
                "Load the content folder as a run would, then check that each level's tables "
                "agree with its objects and that the models have the clips and muzzles the "
                "content asks of them, and exit: 0 they do, 1 a line per mismatch, 2 a file "
                "unreadable or refused");
  raw.autoplay =
      app->add_option("--autoplay", raw.autoplay_pair,
                      "Play level LEVEL (1 to 10) of environment ENV (1 to 3) with the "
                      "autoplay bot, from the menu's road, headless; print its report and "
                      "exit 0 completed, 1 not completed (docs/automation.md, Autoplay)");
  raw.autoplay->type_name("ENV LEVEL");
  app->add_option("--time-limit", o.time_limit,
                  "With --autoplay: simulated seconds the bot plays before time runs out")
      ->type_name("S")
      ->transform(kPositiveSeconds)
      ->capture_default_str()
      ->needs(raw.autoplay);
  app->add_flag("--json", o.autoplay_json, "With --autoplay: the report as one JSON object")
      ->needs(raw.autoplay);
  app->add_option("--skill", o.skill,
                  "With --autoplay: how the bot plays, perfect or human (a view cone, a "
                  "reaction time, a limited turn and an aim error drawn from the seed)")
      ->type_name("SKILL")
      ->transform(kBotSkill)
      ->default_str("perfect")
      ->needs(raw.autoplay);
  return app;
}

// CLI11 says which option failed, over lines of its own; one line is all a
// user needs. What it echoes of the arguments keeps its other control
// characters escaped.
std::string Flattened(std::string text) {
  // A message "a\nb\n" becomes "a b ", and the loop below then trims it to "a b". This must come
  // before OneLine, which would otherwise escape the line breaks.
  std::replace(text.begin(), text.end(), '\n', ' ');
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return OneLine(text);
}

// One of --autoplay's words as a whole number from 1 to `max`; empty on success.
std::string ReadChoice(const std::string& word, const char* what, int max, int& into) {
  std::int64_t n = 0;
  if (WholeWord(word, max, n) && n >= 1) {
    into = static_cast<int>(n);
    return {};
  }
  return std::string("strikeline: --autoplay: ") + what + " \"" + OneLine(word) +
         "\" is not a whole number from 1 to " + std::to_string(max) + " (see --help)\n";
}

bool Given(const CLI::App& app, const std::string& name) {
  return app.get_option(name)->count() > 0;
}

// Empty when the options given go together; else the refusal's line.
std::string Clash(const CLI::App& app) {
  std::vector<std::string> modes;
  for (const char* mode : kModes)
    if (Given(app, mode)) modes.push_back(mode);
  if (modes.size() > 1)
    return "strikeline: " + modes[0] + " excludes " + modes[1] + " (see --help)\n";
  for (const ModeUse& use : kModeUses) {
    if (!Given(app, use.mode)) continue;
    // In the order --help lists the options.
    for (const CLI::Option* option : app.get_options()) {
      if (option->count() == 0) continue;
      const std::string name = option->get_name();
      const bool listed =
          std::find(use.options.begin(), use.options.end(), name) != use.options.end();
      if (listed != use.uses_only)
        return std::string("strikeline: ") + use.mode + " excludes " + name + " (see --help)\n";
    }
  }
  return {};
}

}  // namespace

CommandLine::Result CommandLine::Parse(const std::vector<std::string>& args) {
  Options options;
  // Unset unless given: an empty --seed is a bad seed, not a request for a random one.
  RawOptions raw;
  auto app = MakeApp(options, raw);
  Result result;
  try {
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    app->parse(reversed);
  } catch (const CLI::CallForHelp&) {
    result.text = app->help();
    return result;
  } catch (const CLI::CallForVersion&) {
    result.text = std::string(kVersion) + "\n";
    return result;
  } catch (const CLI::ParseError& e) {
    result.exit_code = kExitMalformed;
    result.to_stderr = true;
    result.text = "strikeline: " + Flattened(e.what()) + " (see --help)\n";
    return result;
  }
  if (std::string clash = Clash(*app); !clash.empty()) {
    result.exit_code = kExitMalformed;
    result.to_stderr = true;
    result.text = std::move(clash);
    return result;
  }
  options.seconds_given = raw.seconds->count() > 0;
  if (options.headless && (raw.window || options.fullscreen)) {
    result.exit_code = kExitMalformed;
    result.to_stderr = true;
    result.text = std::string("strikeline: --headless: a headless run opens no window, yet ") +
                  (raw.window ? "--window" : "--fullscreen") + " asks for one (see --help)\n";
    return result;
  }
  if (raw.autoplay->count() > 0) {
    const std::vector<std::string>& words = raw.autoplay->results();  // two, as CLI11 checked
    std::string bad = ReadChoice(words.at(0), "ENV", 3, options.autoplay_env);
    if (bad.empty()) bad = ReadChoice(words.at(1), "LEVEL", 10, options.autoplay_level);
    if (!bad.empty()) {
      result.exit_code = kExitMalformed;
      result.to_stderr = true;
      result.text = bad;
      return result;
    }
  }
  if (raw.window) {
    const auto size = WindowSize(*raw.window);  // checked already
    options.window_width = size->first;
    options.window_height = size->second;
  }
  if (raw.seed) {
    const std::string& seed_text = *raw.seed;
    std::uint64_t seed = 0;
    if (!WholeWord(seed_text, seed)) {
      result.exit_code = kExitMalformed;
      result.to_stderr = true;
      result.text = "strikeline: --seed: \"" + OneLine(seed_text) +
                    "\" is not a whole number from 0 to 18446744073709551615 (see --help)\n";
      return result;
    }
    options.seed = seed;
  }
  result.options = std::move(options);
  return result;
}

std::string CommandLine::Help() {
  Options options;
  RawOptions raw;
  return MakeApp(options, raw)->help();
}

}  // namespace sl::app
