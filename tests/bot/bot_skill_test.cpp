// The bot's two skills on the bot fixture's open ground: the human profile
// waits a reaction time before its first shot, turns no faster than its
// cap, misses at range, and plays the same for the same seed; the perfect
// one does none of that.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "app/content_folders.h"
#include "bot/autoplay_report.h"
#include "bot/bot_skill.h"
#include "bot/level_bot.h"
#include "bot/level_sight.h"
#include "platform/core/engine.h"
#include "platform/store/memory_store.h"
#include "platform/store/store_registry.h"
#include "profile/profile_keys.h"
#include "profile/user_stats_holder.h"
#include "support/frames.h"

namespace bot {
namespace {

constexpr double kFrame = 1.0 / 60;  // the test frames' time (support/frames.h)

struct Played {
  AutoplayReport report;
  std::optional<double> first_sight;  // game time
  std::optional<double> first_shot;   // game time of the frame whose round left
  float fastest_turn = 0;             // degrees of heading in one frame, at most
};

// Plays level `level` of the bot fixture in tap-to-fire with a fresh
// engine seeded `seed`.
Played Play(const std::string& scene, int level, Skill skill, std::uint64_t seed, double limit) {
  sl::MemoryStore store;
  sl::StoreRegistry::Scope scope{store};
  sl::Engine engine;
  engine.random().Seed(seed);
  sl::app::LoadContentFolders(engine, {STRIKELINE_CONTENT_DIR, STRIKELINE_FIXTURE_CONTENT_DIR});
  engine.LoadScene("Consent");
  sl::test::StepFrames(engine, 1);
  store.WriteInt(game::keys::kIsAutoFire, 0);
  store.WriteInt(game::keys::kGrenadeCounter, 0);  // every hit a round's
  game::UserStatsHolder* holder = game::UserStatsHolder::Instance.get();
  EXPECT_NE(holder, nullptr);
  if (!holder) return {};
  holder->selectedEnvID = 1;
  holder->selectedLevelID = level;
  engine.LoadScene(scene);
  sl::test::StepFrames(engine, 1);

  Played run;
  LevelBot bot(engine, limit, skill);
  EXPECT_EQ(bot.skill(), skill);
  std::optional<float> heading;
  while (!bot.done()) {
    bot.BeforeFrame();
    sl::test::StepFrames(engine, 1);
    bot.AfterFrame();
    if (!run.first_shot && bot.report().shots > 0) run.first_shot = engine.time().time;
    LevelSight sight;
    if (sight.Scan(engine)) {
      const glm::vec3 ahead = sight.Ahead();
      const float now = std::atan2(ahead.x, ahead.z) * 57.29578f;
      if (heading) {
        float turn = std::abs(now - *heading);
        turn = std::min(turn, 360 - turn);
        run.fastest_turn = std::max(run.fastest_turn, turn);
      }
      heading = now;
    }
  }
  run.report = bot.report();
  run.first_sight = bot.firstSight();
  return run;
}

TEST(BotSkillNames, ReadAndWritten) {
  EXPECT_EQ(SkillNamed("perfect"), Skill::kPerfect);
  EXPECT_EQ(SkillNamed("human"), Skill::kHuman);
  for (const char* bad : {"", "Human", "perfect ", "expert"})
    EXPECT_EQ(SkillNamed(bad), std::nullopt);
  EXPECT_STREQ(SkillName(Skill::kHuman), "human");
  EXPECT_STREQ(SkillName(Skill::kPerfect), "perfect");
}

// Level 9 of the level fixture: soldiers in cover come into sight as the
// bot walks in, within its rifle's reach. The perfect bot fires within a
// frame or two of the first sight; the human no sooner than its reaction time.
TEST(BotSkills, TheHumanFiresOnlyAfterItsReactionTime) {
  for (const std::uint64_t seed : {1, 2, 3, 4}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const Played human = Play("LevelFixture", 9, Skill::kHuman, seed, 90);
    ASSERT_TRUE(human.first_sight && human.first_shot) << human.report.Line();
    EXPECT_GE(*human.first_shot - *human.first_sight, 0.35 - 1e-6);
    const Played perfect = Play("LevelFixture", 9, Skill::kPerfect, seed, 90);
    ASSERT_TRUE(perfect.first_sight && perfect.first_shot) << perfect.report.Line();
    EXPECT_LT(*perfect.first_shot - *perfect.first_sight, 0.2);
  }
}

// The same level turns the view fast: the perfect bot at 540 degrees a
// second, the human at 180 (3 degrees a frame) at most.
TEST(BotSkills, TheHumansTurnIsCapped) {
  const Played human = Play("LevelFixture", 9, Skill::kHuman, 1, 90);
  EXPECT_LE(human.fastest_turn, 180 * kFrame + 0.01);
  EXPECT_GT(human.fastest_turn, 180 * kFrame - 0.1);  // it does turn at the cap
  const Played perfect = Play("LevelFixture", 9, Skill::kPerfect, 1, 90);
  EXPECT_GT(perfect.fastest_turn, 180 * kFrame + 1);
}

// The bot fixture's level 2: one soldier far off in the open, killed by a
// few rifle rounds. Every perfect round lands; the human misses most at
// that range, and still gets it.
TEST(BotSkills, TheHumanMissesAtRange) {
  for (const std::uint64_t seed : {1, 2, 3}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const Played human = Play("BotFixture", 2, Skill::kHuman, seed, 60);
    EXPECT_TRUE(human.report.completed) << human.report.Line();
    EXPECT_GE(human.report.shots, 2 * human.report.hits) << human.report.Line();
    const Played perfect = Play("BotFixture", 2, Skill::kPerfect, seed, 60);
    EXPECT_TRUE(perfect.report.completed) << perfect.report.Line();
    EXPECT_LE(perfect.report.shots, perfect.report.hits) << perfect.report.Line();
  }
}

// The human's chances come from the run's seed alone: the same seed plays
// the same, another plays otherwise. The perfect bot draws nothing.
TEST(BotSkills, TheHumanPlaysTheSameForTheSameSeed) {
  const std::string once = Play("BotFixture", 2, Skill::kHuman, 1, 60).report.Line();
  EXPECT_EQ(Play("BotFixture", 2, Skill::kHuman, 1, 60).report.Line(), once);
  EXPECT_NE(Play("BotFixture", 2, Skill::kHuman, 2, 60).report.Line(), once);
  EXPECT_EQ(Play("BotFixture", 2, Skill::kPerfect, 1, 60).report.Line(),
            Play("BotFixture", 2, Skill::kPerfect, 2, 60).report.Line());
}

}  // namespace
}  // namespace bot
