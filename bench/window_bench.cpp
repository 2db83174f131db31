// The game in its window, as the program plays it: one frame of the level
// fixture's range (level 2 of environment 1, its HUD over it) at 1280x720
// under Mesa's software renderer, split into the game's logic (a frame of
// the engine) and the drawing (the scene, then the canvas, finished on the
// GPU side); and the level's HUD canvas alone, with its text cached.

#include <chrono>
#include <cstdio>
#include <memory>

#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include "app/content_folders.h"
#include "app/desktop_session.h"
#include "app/game_install.h"
#include "desktop/display.h"
#include "median_reporter.h"
#include "platform/core/engine.h"
#include "platform/desktop/desktop_window.h"
#include "platform/desktop/gl_canvas.h"
#include "platform/desktop/text_cache.h"
#include "platform/fps/weapon_scroller_painter.h"
#include "platform/store/memory_store.h"
#include "platform/store/store_registry.h"
#include "platform/ui/canvas_builder.h"
#include "platform/ui/canvas_layout.h"
#include "profile/user_stats_holder.h"
#include "support/demo/install.h"

namespace {

using namespace sl;
using Clock = std::chrono::steady_clock;
// Each step advances the game by the same 1/60 s however long the frame really takes, so a slow
// machine runs the same simulation as a fast one.
constexpr double kFrame = 1.0 / 60;

double Seconds(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

// One level open in one window for the whole program.
struct Game {
  // Declared first, hence destroyed last: the scope below and the engine's objects work on this
  // store until they are gone.
  MemoryStore profile;
  std::unique_ptr<StoreRegistry::Scope> installed;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<app::DesktopSession> session;
  // Set only when there is no display; `session` is then null, which is what the benchmarks test
  // before they use anything else here.
  std::string why;

  Game() {
    if (auto none = desktop_test::EnsureDisplay()) {
      why = *none;
      return;
    }
    installed = std::make_unique<StoreRegistry::Scope>(profile);
    engine = std::make_unique<Engine>();
    // A fixed seed, so that each run of the program starts from the same random numbers.
    engine->random().Seed(1);
    app::LoadContentFolders(*engine, {STRIKELINE_CONTENT_DIR, STRIKELINE_FIXTURE_CONTENT_DIR});
    app::DesktopSettings settings;
    settings.window.width = 1280;
    settings.window.height = 720;
    settings.content_dir = STRIKELINE_CONTENT_DIR;
    session = std::make_unique<app::DesktopSession>(*engine, settings);
    engine->LoadScene(0);
    // One frame lets the first scene open, so that the tagged object can be found below.
    engine->Step(kFrame);
    auto* holder = engine->FindWithTag("MainDataHolder")->GetComponent<game::UserStatsHolder>();
    // The level choice and the profile setting must be in place before the fixture's scene is
    // loaded.
    holder->selectedEnvID = 1;
    holder->selectedLevelID = 2;
    profile.WriteInt("isAutoFire", 0);
    engine->LoadScene("LevelFixture");
    // 60 frames of 1/60 s play one second of the level, drawn as well as stepped, to keep the cost
    // of opening it out of the timings.
    for (int i = 0; i < 60; ++i) {
      engine->Step(kFrame);
      session->Draw();
    }
  }
  // The session was built on the engine, so it goes first; the store is still installed while the
  // engine tears its objects down.
  ~Game() {
    session.reset();
    engine.reset();
  }
};

// Built on the first call, which has to come after main has run the installers, and shared from
// then on by both benchmarks and the summary.
Game& TheGame() {
  static Game game;
  return game;
}

// The level is not reset between calls: every repetition plays on from the frame where the last
// one stopped.
void BM_LevelFrame(benchmark::State& state) {
  Game& g = TheGame();
  if (!g.session) return state.SkipWithError(g.why.c_str());
  double logic = 0, drawing = 0;
  for (auto _ : state) {
    auto t = Clock::now();
    g.session->PumpEvents();
    g.session->BeforeFrame(kFrame);
    g.engine->Step(kFrame);
    logic += Seconds(t);
    t = Clock::now();
    g.session->Draw();
    // GL may only queue the drawing; waiting here charges it to this frame instead of letting it
    // spill into the next one's logic time.
    glFinish();
    drawing += Seconds(t);
  }
  const double n = static_cast<double>(state.iterations());
  // Totals in seconds become milliseconds a frame: 0.12 s of logic and 0.48 s of drawing over 60
  // iterations give 10 ms, of which logic is 2 ms, a share of 0.2.
  state.counters["frame_ms"] = (logic + drawing) / n * 1e3;
  state.counters["logic_ms"] = logic / n * 1e3;
  state.counters["draw_ms"] = drawing / n * 1e3;
  state.counters["logic_share"] = logic / (logic + drawing);
  state.counters["scene_draw_calls"] = static_cast<double>(g.session->renderStats().drawCalls);
  state.counters["canvas_draw_calls"] = static_cast<double>(g.session->canvasStats().drawCalls);
  state.counters["objects"] = static_cast<double>(g.session->renderStats().objects);
}

// The HUD canvas of the open level alone over the drawn frame: built from
// the scene and drawn, its text from the session's cache.
void BM_HudCanvas(benchmark::State& state) {
  Game& g = TheGame();
  if (!g.session) return state.SkipWithError(g.why.c_str());
  UiRectLayout layout;
  CanvasBuilder builder(layout);
  AddWeaponScrollerPainter(builder);
  GlCanvas canvas;
  TextCache& text = g.session->text();
  const glm::ivec2 size = g.session->window().drawableSize();
  // An untimed draw first, so the text is already in the cache when the count below is taken.
  canvas.Draw(builder.Build(*g.engine, glm::vec2(size)), size, g.session->renderer().textures(),
              text);
  // The engine is not stepped in the loop, so the same HUD is rebuilt each time; a count of 40
  // before and 40 after reports 0 new textures.
  const std::size_t made = text.made();
  CanvasStats stats;
  double spent = 0;
  for (auto _ : state) {
    const auto t = Clock::now();
    stats = canvas.Draw(builder.Build(*g.engine, glm::vec2(size)), size,
                        g.session->renderer().textures(), text);
    glFinish();
    spent += Seconds(t);
  }
  state.counters["frame_us"] = spent / static_cast<double>(state.iterations()) * 1e6;
  state.counters["draw_calls"] = static_cast<double>(stats.drawCalls);
  state.counters["text_pieces"] = static_cast<double>(stats.textPieces);
  state.counters["new_text_textures"] = static_cast<double>(text.made() - made);
}

}  // namespace

// The unit applies to the library's own time columns; the counters carry theirs in their names.
BENCHMARK(BM_LevelFrame)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HudCanvas)->Repetitions(5)->DisplayAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

namespace {

void PrintSummary(const MedianReporter& r) {
  // Each median is taken counter by counter, so the logic and drawing times need not add up
  // exactly to the frame time.
  std::printf("\nWindow summary (median of 5 repetitions, 1280x720, %s)\n",
              TheGame().session ? TheGame().session->window().glRenderer().c_str() : "no display");
  std::printf(
      "  level fixture frame: %.2f ms (logic %.2f ms, %.0f %%; drawing %.2f ms), %.0f scene + "
      "%.0f canvas draw calls, %.0f objects\n",
      r.Median("BM_LevelFrame", "frame_ms"), r.Median("BM_LevelFrame", "logic_ms"),
      100 * r.Median("BM_LevelFrame", "logic_share"), r.Median("BM_LevelFrame", "draw_ms"),
      r.Median("BM_LevelFrame", "scene_draw_calls"), r.Median("BM_LevelFrame", "canvas_draw_calls"),
      r.Median("BM_LevelFrame", "objects"));
  // Being a median, it forgives a minority: repetitions of 0, 0, 0, 1 and 1 new textures still
  // meet the target.
  const double fresh = r.Median("BM_HudCanvas", "new_text_textures");
  std::printf(
      "  HUD canvas: %.1f us a frame, %.0f draw calls, %.0f text pieces, %.0f new text textures "
      "(target 0)  %s\n",
      r.Median("BM_HudCanvas", "frame_us"), r.Median("BM_HudCanvas", "draw_calls"),
      r.Median("BM_HudCanvas", "text_pieces"), fresh, fresh == 0 ? "met" : "NOT met");
}

}  // namespace

int main(int argc, char** argv) {
  // No sound device is needed to time frames.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  sl::Installer in;
  sl::app::InstallGame(in);
  sl::demo::Install(in);
  return RunWithSummary(argc, argv, PrintSummary);
}
