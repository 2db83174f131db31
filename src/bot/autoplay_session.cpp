/*
 * Steps the game through the caller's frame runner. FromBoot asks a MenuRoad before each frame
 * until the road ends or its time is up, then hands over to OpenLevel, which puts each frame
 * between a LevelBot's BeforeFrame and AfterFrame until the bot is done. A road that did not
 * arrive returns a report holding only the options' ids and a reason.
 */
#include "bot/autoplay_session.h"

#include <algorithm>

#include "bot/level_bot.h"
#include "bot/menu_road.h"
#include "platform/core/engine.h"
#include "platform/store/store_registry.h"
#include "profile/profile_keys.h"
#include "profile/user_stats_holder.h"

namespace bot {
namespace {

const char* ProgressKey(int env) {
  switch (env) {
    case 1:
      return game::keys::kPoolEnvProgress;
    case 2:
      return game::keys::kTurrenEnvProgress;
    case 3:
      return game::keys::kForestEnvProgress;
    default:
      return nullptr;
  }
}

}  // namespace

AutoplayReport AutoplaySession::OpenLevel(sl::Engine& engine, const RunFrame& frame, double limit,
                                          Skill skill) {
  LevelBot bot(engine, limit, skill);
  while (!bot.done()) {
    bot.BeforeFrame();
    frame();
    bot.AfterFrame();
  }
  AutoplayReport report = bot.report();
  // Without a holder both ids stay as the bot's report had them, and WhatIsLeft below is asked
  // about that level. FromBoot later overwrites them with its options.
  if (const game::UserStatsHolder* holder = game::UserStatsHolder::Instance.get()) {
    report.env = holder->selectedEnvID;
    report.level = holder->selectedLevelID;
  }
  // A play that fell short says what of the level it left.
  if (!report.completed) report.left = WhatIsLeft(engine, report.level);
  return report;
}

AutoplayReport AutoplaySession::FromBoot(sl::Engine& engine, const RunFrame& frame,
                                         const AutoplayOptions& options) {
  MenuRoad road(engine, options.env, options.level);
  bool unlocked = !options.unlock;
  // Measured on unscaled time, the same clock the loop checks, so scaling the game's clock does
  // not stretch the road's limit.
  const double road_end = engine.time().unscaledTime + options.roadLimit;
  while (road.BeforeFrame()) {
    if (!unlocked && road.inMenu()) {
      // Before the level selection reads it: the level's environment open up
      // to the level, as a QA profile has it.
      sl::KeyValueStore& store = sl::StoreRegistry::Current();
      const char* key = ProgressKey(options.env);
      // The larger value wins, so progress is never lowered: with level 4 asked, a stored 2
      // becomes 4 and a stored 7 stays 7.
      if (key) store.WriteInt(key, std::max(store.ReadInt(key), options.level));
      unlocked = true;
    }
    if (engine.time().unscaledTime >= road_end) break;
    frame();
  }
  if (!road.arrived()) {
    AutoplayReport report;
    report.env = options.env;
    report.level = options.level;
    // The road's own fault takes precedence; the cast drops a fraction, so a limit of 60.5 reads
    // as 60 s.
    report.reason = road.fault().empty()
                        ? "the menu's road took over " +
                              std::to_string(static_cast<int>(options.roadLimit)) + " s"
                        : road.fault();
    return report;
  }
  AutoplayReport report = OpenLevel(engine, frame, options.limit, options.skill);
  report.env = options.env;
  report.level = options.level;
  return report;
}

}  // namespace bot
