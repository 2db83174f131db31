// The automation script's steps on the engine's own state: timescale, expect
// log, expect no-log and expect hash (docs/automation.md). All run on the
// engine core alone.

#include <cstdint>
#include <string>
#include <vector>

#include "app/script/install.h"
#include "app/script/script_error.h"
#include "app/script/step_context.h"
#include "platform/core/engine.h"
#include "platform/core/state_hash.h"

namespace sl::app {
namespace {

constexpr const char* kLogMark = "log";
// Lines a failure quotes at most; a long run writes many.
constexpr std::size_t kLinesShown = 5;

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

void SetTimescale(StepContext& context, const ScriptStep& step) {
  context.engine().time().timeScale = step.Real(0);
}

// The lines since the previous log check, shown or not (the record keeps the
// lines the log's switch silences); the next check starts after them.
std::vector<std::string> TakeLogLines(StepContext& context) {
  const Log& log = context.engine().log();
  std::uint64_t& mark = context.Mark(kLogMark);
  std::vector<std::string> lines = log.WrittenSince(mark);
  mark = log.written();
  return lines;
}

std::string Times(std::size_t times) {
  return std::to_string(times) + (times == 1 ? " time" : " times");
}

void ExpectLog(StepContext& context, const ScriptStep& step) {
  const std::vector<std::string> lines = TakeLogLines(context);
  if (step.args.size() > 1) {
    const auto want = static_cast<std::uint64_t>(step.Int(1));
    std::uint64_t times = 0;
    for (const std::string& line : lines) times += line == step.Word(0);
    if (times == want) return;
    throw StepFailure("expected log line " + Quoted(step.Word(0)) + " " + Times(want) +
                      " since the last log check, got " + std::to_string(times) + " (of " +
                      std::to_string(lines.size()) + (lines.size() == 1 ? " line)" : " lines)"));
  }
  for (const std::string& line : lines)
    if (line == step.Word(0)) return;
  std::string got = "none";
  if (!lines.empty()) {
    got = std::to_string(lines.size()) + " other line" + (lines.size() == 1 ? "" : "s") + ": ";
    const std::size_t first = lines.size() > kLinesShown ? lines.size() - kLinesShown : 0;
    if (first > 0) got += "..., ";
    for (std::size_t i = first; i < lines.size(); ++i)
      got += (i > first ? ", " : "") + Quoted(lines[i]);
  }
  throw StepFailure("expected log line " + Quoted(step.Word(0)) +
                    " since the last log check, got " + got);
}

void ExpectNoLog(StepContext& context, const ScriptStep& step) {
  std::size_t times = 0;
  for (const std::string& line : TakeLogLines(context)) times += line == step.Word(0);
  if (times == 0) return;
  throw StepFailure("expected no log line " + Quoted(step.Word(0)) +
                    " since the last log check, got it " +
                    (times == 1 ? std::string("once") : std::to_string(times) + " times"));
}

void ExpectHash(StepContext& context, const ScriptStep& step) {
  const std::uint64_t want = step.Prepared<std::uint64_t>();
  const std::uint64_t got = StateHash::Of(context.engine());
  if (got == want) return;
  throw StepFailure("expected state hash " + StateHash::ToText(want) + ", got " +
                    StateHash::ToText(got));
}

}  // namespace

void InstallStateSteps(StepTable& steps) {
  steps.SetHandler("timescale", SetTimescale);
  steps.SetHandler("expect log", ExpectLog);
  steps.SetHandler("expect no-log", ExpectNoLog);
  steps.SetHandler("expect hash", ExpectHash);
}

}  // namespace sl::app
