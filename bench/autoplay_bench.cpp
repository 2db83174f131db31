// The game's levels under the autoplay bot, headless. For each environment
// its heaviest level (the most enemies to kill in the scene's table, the
// later level on a tie):
//
// - BM_AutoplayLevel/ENV: the level opened as the menu opens it and played
//   by the bot from its start to the mission complete screen (or its end):
//   simulated seconds per wall second (target at least 500).
// - BM_AwakeLevelFrame/ENV: one frame of that level with every enemy group
//   woken at once (each wake zone's group switched on, the generators
//   spawning) and the player standing at its start, kept alive so the fight
//   goes on: the frame's share of a 60 fps frame (target under 5 %).
//
// The levels are the game's content (content/); STRIKELINE_CONTENT names
// another content folder to play instead.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/content_folders.h"
#include "app/game_install.h"
#include "bot/autoplay_session.h"
#include "enemies/level_enemy_spawning_detector.h"
#include "median_reporter.h"
#include "mission/level_placement_manager.h"
#include "platform/core/engine.h"
#include "platform/fps/player_damage_handler.h"
#include "platform/navigation/navigation_system.h"
#include "platform/store/memory_store.h"
#include "platform/store/store_registry.h"
#include "platform/tactical/agent_health.h"
#include "profile/user_stats_holder.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kFrameBudgetUs = 1e6 / 60.0;
constexpr double kTargetSpeed = 500;
constexpr double kTargetShare = 0.05;
constexpr double kLimit = 300;     // simulated seconds the bot may take
constexpr int kAwakeWarmUp = 120;  // frames for the woken groups and spawns to come in
const char* const kScenes[] = {"", "1_scifi1", "2_scifi2", "3_scifi3"};

std::string ContentDir() {
  if (const char* dir = std::getenv("STRIKELINE_CONTENT")) return dir;
  return STRIKELINE_CONTENT_DIR;
}

struct Level {
  sl::MemoryStore store;
  sl::StoreRegistry::Scope scope{store};
  sl::Engine engine;
  int env = 0;
  int level = 0;

  explicit Level(int environment) : env(environment) {
    engine.log().SetEnabled(false);
    engine.random().Seed(3);
    sl::app::LoadContentFolders(engine, {ContentDir()});
    engine.LoadScene("Consent");  // seeds the profile, makes the choice holder
    engine.Step(kFrame);
    level = Heaviest();
    open_seconds = Open();
  }
  double open_seconds = 0;
  game::UserStatsHolder& Holder() { return *game::UserStatsHolder::Instance; }
  // The level opened as the menu opens it, its navigation mesh built: the
  // mesh of a scene is built at its first use after the load, a cost of the
  // level's opening (Recast's rasterising of the place), not of its play.
  // Returns the seconds of wall time that took.
  double Open() {
    const auto start = std::chrono::steady_clock::now();
    Holder().selectedEnvID = env;
    Holder().selectedLevelID = level;
    engine.LoadScene(kScenes[env]);
    engine.Step(kFrame);
    sl::NavigationSystem::Of(engine).mesh();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  // The level of the most enemies, read from the scene's table.
  int Heaviest() {
    Holder().selectedEnvID = env;
    Holder().selectedLevelID = 1;
    engine.LoadScene(kScenes[env]);
    engine.Step(kFrame);
    auto* placement = engine.FindObjectOfType<game::LevelPlacementManager>();
    if (!placement) throw std::runtime_error(std::string(kScenes[env]) + " has no level placement");
    int best = 1;
    for (int i = 0; i < static_cast<int>(placement->EnemiesInlevel.size()); ++i)
      if (placement->EnemiesInlevel[i] >= placement->EnemiesInlevel[best - 1]) best = i + 1;
    return best;
  }
};

// The level, or none with the benchmark marked skipped and why.
std::unique_ptr<Level> OpenOrSkip(benchmark::State& state, int env) {
  try {
    return std::make_unique<Level>(env);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return nullptr;
  }
}

void BM_AutoplayLevel(benchmark::State& state) {
  const int env = static_cast<int>(state.range(0));
  double simulated = 0, wall = 0, opening = 0;
  int level = 0, completed = 0, runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<Level> open = OpenOrSkip(state, env);
    if (!open) return;
    level = open->level;
    opening += open->open_seconds;
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    const bot::AutoplayReport report = bot::AutoplaySession::OpenLevel(
        open->engine, [&] { open->engine.Step(kFrame); }, kLimit);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    simulated += report.seconds;
    completed += report.completed ? 1 : 0;
    ++runs;
    state.PauseTiming();
    open.reset();
    state.ResumeTiming();
  }
  state.counters["level"] = level;
  state.counters["completed"] = runs ? static_cast<double>(completed) / runs : 0;
  state.counters["sim_s"] = runs ? simulated / runs : 0;
  state.counters["speed"] = wall > 0 ? simulated / wall : 0;
  state.counters["open_ms"] = runs ? opening / runs * 1e3 : 0;
}

void BM_AwakeLevelFrame(benchmark::State& state) {
  const int env = static_cast<int>(state.range(0));
  std::unique_ptr<Level> open = OpenOrSkip(state, env);
  if (!open) return;
  sl::Engine& engine = open->engine;
  // Every group woken, as if each zone had been walked into.
  for (game::LevelEnemySpawningDetector* zone :
       engine.FindObjectsOfType<game::LevelEnemySpawningDetector>())
    if (zone->enemies) zone->enemies->SetActive(true);
  auto* body = engine.FindObjectOfType<sl::PlayerDamageHandler>();
  if (!body) {
    state.SkipWithError("the level has no player");
    return;
  }
  auto keep_alive = [&] {
    body->maxHealth = 1e9f;
    body->health = 1e9f;
  };
  for (int i = 0; i < kAwakeWarmUp; ++i) keep_alive(), engine.Step(kFrame);
  const std::size_t awake = engine.FindObjectsOfType<sl::AgentHealth>().size();
  double seconds = 0;
  for (auto _ : state) {
    keep_alive();
    const auto start = std::chrono::steady_clock::now();
    engine.Step(kFrame);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["level"] = open->level;
  state.counters["agents"] = static_cast<double>(awake);
  state.counters["frame_us"] =
      benchmark::Counter(seconds * 1e6, benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_AutoplayLevel)
    ->DenseRange(1, 3)
    ->Iterations(1)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AwakeLevelFrame)
    ->DenseRange(1, 3)
    ->Iterations(3000)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

namespace {

void PrintSummary(const MedianReporter& r) {
  std::printf("\nAutoplay summary (medians of 5 repetitions)\n");
  for (int env = 1; env <= 3; ++env) {
    const std::string arg = "/" + std::to_string(env);
    const double speed = r.Median("BM_AutoplayLevel" + arg, "speed");
    const double level = r.Median("BM_AutoplayLevel" + arg, "level");
    const double open_ms = r.Median("BM_AutoplayLevel" + arg, "open_ms");
    if (speed == speed)
      std::printf(
          "  %s level %.0f played by the bot: %.0f simulated s per wall s (target >= %.0f)  %s; "
          "opening it (load, navigation mesh) %.1f ms\n",
          kScenes[env], level, speed, kTargetSpeed, speed >= kTargetSpeed ? "met" : "NOT met",
          open_ms);
    const double us = r.Median("BM_AwakeLevelFrame" + arg, "frame_us");
    const double agents = r.Median("BM_AwakeLevelFrame" + arg, "agents");
    if (us == us)
      std::printf(
          "  %s level %.0f, every enemy awake (%.0f agents): a frame %.1f us = %.2f %% of a 60 "
          "fps frame (target < %.0f %%)  %s\n",
          kScenes[env], level, agents, us, us / kFrameBudgetUs * 100, kTargetShare * 100,
          us / kFrameBudgetUs < kTargetShare ? "met" : "NOT met");
  }
}

}  // namespace

int main(int argc, char** argv) {
  sl::Installer in;
  sl::app::InstallGame(in);
  return RunWithSummary(argc, argv, PrintSummary);
}
