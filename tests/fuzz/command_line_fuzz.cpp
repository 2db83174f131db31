// The command line: an input is the program's arguments, one a line (an
// empty line an empty argument). Any arguments are either help or the
// version on standard output, exit 0, or refused with one line on standard
// error and exit 2, or options that hold together: one mode at most, and
// only what that mode uses. The runs that need no window and are short are
// then run as the program runs them, on the shipped content: the level data
// check (exit 0, one line: the shipped levels agree) and a timed headless run
// of at most kMaxFrames frames (exit 0, its hash lines and its one closing
// line). Autoplay takes the menu's road, thousands of frames, and a script
// is a file of its own (the script target): those are checked as parsed.
// A run's profile is a file in the scratch folder, never the player's.

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/application.h"
#include "app/command_line.h"
#include "app/exit_code.h"
#include "fuzz/fuzz_support.h"
#include "platform/core/content.h"
#include "platform/core/engine.h"

namespace {

constexpr std::uint64_t kMaxFrames = 30;

std::vector<std::string> Arguments(std::string_view text) {
  std::vector<std::string> args;
  if (text.ends_with('\n')) text.remove_suffix(1);
  if (text.empty()) return args;
  std::size_t at = 0;
  while (true) {
    const std::size_t end = text.find('\n', at);
    args.emplace_back(text.substr(at, end == std::string_view::npos ? text.npos : end - at));
    if (end == std::string_view::npos) return args;
    at = end + 1;
  }
}

std::size_t Lines(const std::string& text) {
  std::size_t n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

bool StartsLine(const std::string& text, std::string_view start) {
  return text.starts_with(start) && text.ends_with('\n');
}

// What Parse let through holds together.
void CheckOptions(const sl::app::Options& o) {
  using sl::fuzz::Finding;
  const int modes = (o.script ? 1 : 0) + (o.autoplay() ? 1 : 0) + (o.check_content ? 1 : 0) +
                    (o.seconds_given ? 1 : 0);
  if (modes > 1) Finding("two modes let through");
  if (o.fps < 1 || o.fps > 1000) Finding("a frame rate let through: " + std::to_string(o.fps));
  if (!(o.seconds >= 0) || !(o.time_limit > 0)) Finding("a time let through");
  if (o.autoplay() != (o.autoplay_level != 0) || o.autoplay_env < 0 || o.autoplay_env > 3 ||
      o.autoplay_level < 0 || o.autoplay_level > 10)
    Finding("an autoplay choice let through");
  const bool window = o.window_width || o.fullscreen;
  if (o.headless && window) Finding("--headless let through with a window");
  if (o.autoplay() && window) Finding("--autoplay let through with a window");
  if (o.check_content &&
      (o.seed || o.print_hash || window || o.headless || !o.profile.empty() || o.fps != 60 ||
       o.ads != sl::AdvertAnswer::Reward || !o.store_platform.empty() || o.durable_writes))
    Finding("--check-content let through with an option it leaves unheard");
  if (o.window_width && (*o.window_width < 1 || *o.window_height < 1))
    Finding("a window size let through");
}

// A mode or flag named among the arguments is one the options hold: none is
// dropped unheard (an empty word once left --autoplay unset, and the default
// run went ahead).
void CheckNothingDropped(const std::vector<std::string>& args, const sl::app::Options& o) {
  const struct {
    const char* name;
    bool held;
  } named[] = {{"--script", o.script.has_value()},   {"--autoplay", o.autoplay()},
               {"--check-content", o.check_content}, {"--seconds", o.seconds_given},
               {"--print-hash", o.print_hash},       {"--headless", o.headless},
               {"--json", o.autoplay_json}};
  for (const auto& n : named)
    for (const std::string& arg : args)
      if ((arg == n.name || arg.starts_with(std::string(n.name) + "=")) && !n.held)
        sl::fuzz::Finding(std::string(n.name) + " given, yet dropped");
}

bool Digits(const std::string& word) {
  return !word.empty() && word.find_first_not_of("0123456789") == std::string::npos;
}

// A whole number the options hold is its word's digits read in decimal: no
// sign, no octal ("060" frames a second once were 48).
void CheckNumbersAsWritten(const std::vector<std::string>& args, const sl::app::Options& o) {
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    const std::string& name = args[i];
    const std::string& word = args[i + 1];
    if (name == "--fps" && (!Digits(word) || std::stoll(word) != o.fps))
      sl::fuzz::Finding("--fps " + word + " held as " + std::to_string(o.fps));
    if (name == "--seed" && !Digits(word)) sl::fuzz::Finding("--seed " + word + " let through");
    if (name == "--autoplay" && i + 2 < args.size()) {
      const std::string& level = args[i + 2];
      if (!Digits(word) || !Digits(level) || std::stoll(word) != o.autoplay_env ||
          std::stoll(level) != o.autoplay_level)
        sl::fuzz::Finding("--autoplay " + word + " " + level + " held as " +
                          std::to_string(o.autoplay_env) + " " + std::to_string(o.autoplay_level));
    }
  }
}

// Plays the shipped content as the program does, its log kept quiet.
sl::app::ContentSetup QuietContent() {
  return [](sl::Engine& engine, const std::string& dir) {
    engine.log().SetEnabled(false);
    sl::Content::Load(engine, dir);
  };
}

void Run(sl::app::Options options) {
  using sl::fuzz::Finding;
  // Only the shipped folder: a fuzzed --content names any folder at all.
  if (options.content != STRIKELINE_CONTENT_DIR) return;
  const bool timed = !options.script && !options.autoplay() && !options.check_content;
  if (timed) {
    if (options.window_width || options.fullscreen) return;
    const double frames = options.seconds * options.fps;
    if (frames > static_cast<double>(kMaxFrames)) return;
    options.headless = true;
    options.seconds_given = true;
    options.profile = (sl::fuzz::FreshScratch() / "profile.db").string();
    // Each input runs alike every time.
    options.seed = options.seed.value_or(1);
  } else if (!options.check_content) {
    return;
  }
  static const sl::app::StepTable steps = sl::app::Application::AllSteps();
  std::ostringstream out, err;
  const int exit = sl::app::Application(options, QuietContent(), steps).Run(out, err);
  const std::string o = out.str(), e = err.str();
  if (exit != sl::app::kExitPassed || o.empty())
    Finding("a run of the shipped content failed: " + e);
  if (options.check_content) {
    if (Lines(o) != 1 || !e.empty()) Finding("the check said more than its line: " + o + e);
    return;
  }
  const std::size_t last = o.rfind('\n', o.size() - 2);
  const std::string closing = last == std::string::npos ? o : o.substr(last + 1);
  if (!StartsLine(closing, "strikeline: ran ")) Finding("a timed run closed with: " + closing);
  if (options.print_hash != (Lines(o) > 1)) Finding("hash lines as not asked: " + o);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sl::fuzz::InstallTheGame();
  const std::vector<std::string> args = Arguments(sl::fuzz::Text(data, size));
  const sl::app::CommandLine::Result parsed = sl::app::CommandLine::Parse(args);
  if (!parsed.options) {
    const std::string& t = parsed.text;
    if (parsed.exit_code == sl::app::kExitPassed) {
      if (parsed.to_stderr || t.empty())
        sl::fuzz::Finding("help or the version, but not on standard output");
      return 0;
    }
    if (parsed.exit_code != sl::app::kExitMalformed || !parsed.to_stderr)
      sl::fuzz::Finding("a refusal with exit " + std::to_string(parsed.exit_code));
    if (Lines(t) != 1 || !StartsLine(t, "strikeline: ") || !t.ends_with(" (see --help)\n"))
      sl::fuzz::Finding("a refusal not of one line: " + t);
    return 0;
  }
  CheckOptions(*parsed.options);
  CheckNothingDropped(args, *parsed.options);
  CheckNumbersAsWritten(args, *parsed.options);
  Run(*parsed.options);
  return 0;
}
