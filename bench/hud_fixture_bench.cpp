// One frame of the level fixture's HUD and weapons as a player plays it,
// headless: the player with its eleven weapons, input, damage handler,
// inventory and HUD components, the level manager, weapon switching, the
// touch-look area, the pain overlay, the sound handler, the level placement,
// and the shooting range (a target dummy, a wall and the ground, the
// crosshair's aim tracking, the scope, the grenade HUD, the damage popups).
// The fixture has no navigation or soldiers, and its physics world holds only
// the player's body, the level's trigger zones and the range's colliders, so
// this is not a level's frame: it measures what the HUD, the weapon rules and
// the rounds' casts cost per frame. The player holds the fire button down in
// tap-to-fire (automatic fire would stop once nothing is tracked) and reloads
// now and then, so the weapon rules, the rounds, the HUD labels and the audio
// recording all do their per-frame work. The summary gives the frame's share
// of a 60 fps frame (16.7 ms); the target is under 1 %. The fixture plays on
// the game's content (content/) as the test build of the program plays it;
// STRIKELINE_CONTENT names another folder of fixture scenes to put on it.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/content_folders.h"
#include "app/game_install.h"
#include "median_reporter.h"
#include "mission/game_player_input.h"
#include "platform/core/engine.h"
#include "platform/fps/weapon.h"
#include "platform/store/memory_store.h"
#include "platform/store/store_registry.h"
#include "profile/user_stats_holder.h"
#include "support/demo/install.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kFrameBudgetUs = 1e6 / 60.0;
constexpr double kTargetShare = 0.01;
constexpr int kReloadEvery = 90;  // frames between presses of the reload button

std::filesystem::path FixtureDir() {
  if (const char* dir = std::getenv("STRIKELINE_CONTENT")) return dir;
  return STRIKELINE_FIXTURE_CONTENT_DIR;
}

struct HudFixture {
  sl::MemoryStore store;
  sl::StoreRegistry::Scope scope{store};
  sl::Engine engine;

  HudFixture() {
    // The debug log would only measure the terminal.
    engine.log().SetEnabled(false);
    sl::app::LoadContentFolders(engine, {STRIKELINE_CONTENT_DIR, FixtureDir()});
    store.WriteInt("isAutoFire", 0);
    store.WriteInt("isSound", 1);
    store.WriteInt("sensivity", 1);
    store.WriteInt("EW", 4);  // the assault rifle: many rounds a second
    store.WriteText("weaponOne", "2Pistol");
    store.WriteText("weaponTwo", "3Shotgun");
    sl::Entity& holder = engine.CreateEntity("MainDataHolder");
    holder.SetTag("MainDataHolder");
    auto* stats = holder.AddComponent<game::UserStatsHolder>();
    stats->selectedEnvID = 1;
    stats->selectedLevelID = 2;  // a bomb to set off: the level never completes here
    engine.LoadScene("LevelFixture");
    for (int i = 0; i < 60; ++i) engine.Step(kFrame);
    rifle = engine.FindPath("Player/Weapons/4AssaultRifle")->GetComponent<sl::Weapon>();
    start_ammo = rifle->ammo + rifle->clips * rifle->clipSize;
  }
  // Rounds spent since the warm-up, spare clips included.
  int fired() const { return start_ammo + spent - (rifle->ammo + rifle->clips * rifle->clipSize); }

  sl::Weapon* rifle = nullptr;
  int start_ammo = 0;
  int spent = 0;  // rounds handed back as spare clips
};

void BM_HudFixtureFrame(benchmark::State& state) {
  std::unique_ptr<HudFixture> level;
  try {
    level = std::make_unique<HudFixture>();
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  game::GamePlayerInput* input = game::GamePlayerInput::instance.get();
  if (!input) {
    state.SkipWithError("the level fixture has no player input");
    return;
  }
  input->ISFireStart();
  long frame = 0;
  double seconds = 0;
  for (auto _ : state) {
    if (++frame % kReloadEvery == 0) {
      input->IsWeaponReload(true);
      // Spare clips come back, so the rifle fires on through every repetition.
      level->spent += (4 - level->rifle->clips) * level->rifle->clipSize;
      level->rifle->clips = 4;
    }
    const auto start = std::chrono::steady_clock::now();
    level->engine.Step(kFrame);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  // A frame that did nothing would measure nothing: the rifle must have fired.
  if (level->engine.activeScene().name() != "LevelFixture" || level->fired() == 0) {
    state.SkipWithError("the level fixture did not play");
    return;
  }
  state.counters["frame_us"] =
      benchmark::Counter(seconds * 1e6, benchmark::Counter::kAvgIterations);
  state.counters["shots"] = static_cast<double>(level->fired());
}

}  // namespace

BENCHMARK(BM_HudFixtureFrame)
    ->Repetitions(9)
    ->DisplayAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

namespace {

void PrintSummary(const MedianReporter& r) {
  std::printf("\nHUD fixture frame summary (median of 9 repetitions)\n");
  const double us = r.Median("BM_HudFixtureFrame", "frame_us");
  if (us != us) {
    std::printf("  not run\n");
    return;
  }
  const double share = us / kFrameBudgetUs;
  std::printf(
      "  one frame of the level fixture's HUD, weapons and range (no navigation or soldiers) = "
      "%.2f us = %.4f %% of a 60 fps frame "
      "(target < %.0f %%)  %s\n",
      us, share * 100, kTargetShare * 100, share < kTargetShare ? "met" : "NOT met");
}

}  // namespace

int main(int argc, char** argv) {
  sl::Installer in;
  sl::app::InstallGame(in);
  sl::demo::Install(in);
  return RunWithSummary(argc, argv, PrintSummary);
}
