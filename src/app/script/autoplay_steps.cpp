// The automation script's autoplay steps (docs/automation.md): `autoplay S`
// lets the bot (src/bot) play the open level, `expect autoplay OUTCOME`
// checks how its last play ended.

#include <map>
#include <string>

#include "app/script/install.h"
#include "app/script/script_error.h"
#include "app/script/step_context.h"
#include "bot/autoplay_session.h"
#include "bot/level_sight.h"
#include "platform/core/engine.h"
#include "platform/core/one_line.h"
#include "platform/core/scene.h"

namespace sl::app {
namespace {

constexpr const char* kCompleted = "completed";
constexpr const char* kNeeds = "the autoplay bot";

// The reports of the plays run, by a serial number a context keeps as its
// "autoplay" mark (0: none yet), so an expectation reads its own run's.
std::map<std::uint64_t, bot::AutoplayReport>& Reports() {
  static std::map<std::uint64_t, bot::AutoplayReport> reports;
  return reports;
}

void Autoplay(StepContext& context, const ScriptStep& step) {
  static std::uint64_t serial = 0;
  // The bot's clock starts with the level's player, so with no level open
  // (the consent screen, the menu) it would wait for one for ever.
  if (!bot::LevelSight().Scan(context.engine()))
    throw StepFailure("autoplay needs an open level: scene \"" +
                      OneLine(context.engine().activeScene().name()) +
                      "\" has no level placement with a player");
  bot::AutoplayReport report = bot::AutoplaySession::OpenLevel(
      context.engine(), [&] { context.RunFrames(1); }, step.Real(0));
  std::uint64_t& mark = context.Mark("autoplay");
  if (mark) Reports().erase(mark);
  mark = ++serial;
  Reports()[mark] = std::move(report);
}

void ExpectAutoplay(StepContext& context, const ScriptStep& step) {
  const std::uint64_t mark = context.Mark("autoplay");
  auto it = Reports().find(mark);
  if (!mark || it == Reports().end()) throw StepFailure("no autoplay has run");
  const bot::AutoplayReport& report = it->second;
  const std::string want = step.Word(0);
  const std::string got = report.completed ? kCompleted : report.reason;
  if (want == got) return;
  throw StepFailure("expected autoplay " + want + ", got " + report.Line());
}

}  // namespace

void InstallAutoplaySteps(StepTable& steps) {
  StepSyntax autoplay;
  autoplay.name = "autoplay";
  autoplay.args = {{"S", ArgForm::Seconds, {}}};
  autoplay.needs = kNeeds;
  steps.Define(autoplay);
  StepSyntax expect;
  expect.name = "expect autoplay";
  expect.args = {{"", ArgForm::Choice, {kCompleted, "time ran out", "player died"}}};
  expect.needs = kNeeds;
  steps.Define(expect);
  steps.SetHandler("autoplay", Autoplay);
  steps.SetHandler("expect autoplay", ExpectAutoplay);
}

}  // namespace sl::app
