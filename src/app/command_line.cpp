#include "app/command_line.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>

#include <CLI/CLI.hpp>

#include "app/exit_code.h"
#include "app/script/run_limits.h"
#include "app/script/script_numbers.h"
#include "platform/core/one_line.h"

namespace sl::app {
namespace {

constexpr const char* kVersion = "strikeline " STRIKELINE_VERSION;
constexpr int kMaxFps = 1000;

// CLI11 puts the option's name before these messages.
const CLI::Validator kFrameRate(
    [](std::string& text) -> std::string {
      std::int64_t n = 0;
      if (ParseIntWord(text, n) && n >= 1 && n <= kMaxFps) return {};
      return "\"" + OneLine(text) + "\" is not a whole number from 1 to " + std::to_string(kMaxFps);
    },
    "");

const CLI::Validator kSeconds(
    [](std::string& text) -> std::string {
      double s = 0;
      if (ParseRealWord(text, s) && s >= 0 && s <= kMaxRunSeconds) return {};
      return "\"" + OneLine(text) + "\" is not a number of seconds from 0 to " +
             std::to_string(static_cast<std::int64_t>(kMaxRunSeconds)) + " (ten years)";
    },
    "");

// Reads a mode's name into the number CLI11 stores in the enumeration.
const CLI::Validator kAdvertAnswer(
    [](std::string& text) -> std::string {
      const std::optional<AdvertAnswer> answer = AdvertAnswerFromName(text);
      if (!answer) return "\"" + OneLine(text) + "\" is not reward, fail or manual";
      text = std::to_string(static_cast<int>(*answer));
      return {};
    },
    "");

const CLI::Validator kStorePlatform(
    [](std::string& text) -> std::string {
      if (text == "MI" || text == "VIVO" || text == "OPPO") return {};
      return "\"" + OneLine(text) + "\" is not MI, VIVO or OPPO";
    },
    "");

const CLI::Validator kPositiveSeconds(
    [](std::string& text) -> std::string {
      double s = 0;
      if (ParseRealWord(text, s) && s > 0 && s <= kMaxRunSeconds) return {};
      return "\"" + OneLine(text) + "\" is not a number of seconds above 0 and up to " +
             std::to_string(static_cast<std::int64_t>(kMaxRunSeconds)) + " (ten years)";
    },
    "");

const CLI::Validator kNonEmpty(
    [](std::string& text) -> std::string { return text.empty() ? "the path is empty" : ""; }, "");

// The words of --autoplay and --time-limit, read after CLI11 so that a bad
// one gets a line of its own.
struct AutoplayWords {
  std::vector<std::string> env_level;
};

std::unique_ptr<CLI::App> MakeApp(Options& o, std::optional<std::string>& seed_text,
                                  AutoplayWords& autoplay) {
  o.content = STRIKELINE_CONTENT_DIR;
  auto app = std::make_unique<CLI::App>(
      "Strikeline: a single-player first-person shooter for phones.\n"
      "Until the desktop build exists it runs headless: under an automation script, or for "
      "--seconds.",
      "strikeline");
  app->set_version_flag("--version", kVersion, "Print the version and exit");
  app->set_help_flag("-h,--help", "Print this help and exit");
  auto* script =
      app->add_option("--script", o.script,
                      "Run headless under this automation script "
                      "(docs/automation.md); exit 0 passed, 1 failed, 2 malformed or the profile "
                      "unusable");
  script->type_name("FILE");
  // Read as text so that a negative or oversized seed gets our own message.
  app->add_option("--seed", seed_text, "Seed the random numbers so the run is repeatable")
      ->type_name("N");
  app->add_option("--fps", o.fps,
                  "Frames per second, 1 to 1000; each frame lasts 1/N s of frame time")
      ->type_name("N")
      ->check(kFrameRate)
      ->capture_default_str();
  app->add_option("--profile", o.profile,
                  "The profile's store file (default: in memory under --script, else "
                  "$XDG_DATA_HOME/strikeline/profile.db or ~/.local/share/strikeline/profile.db)")
      ->type_name("PATH")
      ->check(kNonEmpty);
  app->add_flag("--durable-writes", o.durable_writes,
                "Flush each profile write to the disk, so a power cut loses nothing either (no "
                "effect on a profile in memory)");
  app->add_option("--content", o.content, "The content folder to play")
      ->type_name("DIR")
      ->check(CLI::Validator(CLI::ExistingDirectory).description(""))
      ->capture_default_str();
  app->add_option("--seconds", o.seconds, "Without --script: how long to run headless")
      ->type_name("S")
      ->check(kSeconds)
      ->capture_default_str()
      ->excludes(script);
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
                "Check that each level's tables in the content folder's scenes agree with its "
                "objects, and exit: 0 they agree, 1 a line per mismatch, 2 a file unreadable")
      ->excludes(script);
  auto* play = app->add_option("--autoplay", autoplay.env_level,
                               "Play level LEVEL (1 to 10) of environment ENV (1 to 3) with the "
                               "autoplay bot, from the menu's road, headless; print its report and "
                               "exit 0 completed, 1 not completed (docs/automation.md, Autoplay)");
  play->type_name("ENV LEVEL")->expected(2)->excludes(script);
  app->add_option("--time-limit", o.time_limit,
                  "With --autoplay: simulated seconds the bot plays before time runs out")
      ->type_name("S")
      ->check(kPositiveSeconds)
      ->capture_default_str()
      ->needs(play);
  app->add_flag("--json", o.autoplay_json, "With --autoplay: the report as one JSON object")
      ->needs(play);
  return app;
}

// One of --autoplay's words as a whole number from 1 to `max`; empty on success.
std::string ReadChoice(const std::string& word, const char* what, int max, int& into) {
  std::int64_t n = 0;
  if (ParseIntWord(word, n) && n >= 1 && n <= max) {
    into = static_cast<int>(n);
    return {};
  }
  return std::string("strikeline: --autoplay: ") + what + " \"" + OneLine(word) +
         "\" is not a whole number from 1 to " + std::to_string(max) + " (see --help)\n";
}

// CLI11 says which option failed, over lines of its own; one line is all a
// user needs. What it echoes of the arguments keeps its other control
// characters escaped.
std::string Flattened(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return OneLine(text);
}

}  // namespace

CommandLine::Result CommandLine::Parse(const std::vector<std::string>& args) {
  Options options;
  // Unset unless given: an empty --seed is a bad seed, not a request for a random one.
  std::optional<std::string> seed_text;
  AutoplayWords autoplay;
  auto app = MakeApp(options, seed_text, autoplay);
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
  if (seed_text) {
    std::uint64_t seed = 0;
    const char* end = seed_text->data() + seed_text->size();
    auto [ptr, error] = std::from_chars(seed_text->data(), end, seed);
    if (seed_text->empty() || error != std::errc() || ptr != end) {
      result.exit_code = kExitMalformed;
      result.to_stderr = true;
      result.text = "strikeline: --seed: \"" + OneLine(*seed_text) +
                    "\" is not a whole number from 0 to 18446744073709551615 (see --help)\n";
      return result;
    }
    options.seed = seed;
  }
  if (autoplay.env_level.size() == 2) {
    std::string bad = ReadChoice(autoplay.env_level[0], "ENV", 3, options.autoplay_env);
    if (bad.empty()) bad = ReadChoice(autoplay.env_level[1], "LEVEL", 10, options.autoplay_level);
    if (!bad.empty()) {
      result.exit_code = kExitMalformed;
      result.to_stderr = true;
      result.text = bad;
      return result;
    }
  }
  result.options = std::move(options);
  return result;
}

std::string CommandLine::Help() {
  Options options;
  std::optional<std::string> seed_text;
  AutoplayWords autoplay;
  return MakeApp(options, seed_text, autoplay)->help();
}

}  // namespace sl::app
