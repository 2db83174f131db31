// Loading the largest scene (the one with the most objects) of the game's
// content and the fixture scenes on it, as the test build of the program
// plays them, the way the game loads a scene: read, parse and check the file,
// then a load request and the frame that applies it (build, Awake, OnEnable,
// Start, the scene's first frame). Only that is timed: the scene each load
// leaves behind is torn down outside the measured time. The summary splits the
// load into its parts. STRIKELINE_CONTENT names another folder of scenes to
// put on the game's content instead of the fixtures.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/game_install.h"
#include "platform/core/content.h"
#include "platform/core/engine.h"
#include "platform/core/scene_file.h"
#include "platform/core/template_library.h"
#include "platform/store/memory_store.h"
#include "platform/store/store_registry.h"
#include "profile/user_stats_holder.h"
#include "support/demo/install.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60.0;
const char* const kBenchScene = "bench-largest";
const char* const kEmptyScene = "bench-empty";

fs::path FixtureDir() {
  if (const char* dir = std::getenv("STRIKELINE_CONTENT")) return dir;
  return STRIKELINE_FIXTURE_CONTENT_DIR;
}

// An engine with the content folders installed, and where their largest scene is.
struct Setup {
  // The game's components read the profile as they come to life; the program
  // always has one.
  sl::MemoryStore store;
  sl::StoreRegistry::Scope scope{store};
  sl::Engine engine;
  std::string name;
  fs::path path;
  std::size_t objects = 0;
  std::uintmax_t bytes = 0;

  Setup() {
    // Game components log as they come to life; the lines would only slow the
    // load down by the cost of the terminal.
    engine.log().SetEnabled(false);
    // A level looks for the player's choice, which the consent scene makes
    // (and keeps across loads) before any level opens.
    sl::Entity& holder = engine.CreateEntity("MainDataHolder");
    holder.SetTag("MainDataHolder");
    auto* stats = holder.AddComponent<game::UserStatsHolder>();
    stats->selectedEnvID = 1;
    stats->selectedLevelID = 1;
    for (const fs::path& dir : {fs::path(STRIKELINE_CONTENT_DIR), FixtureDir()}) {
      sl::Content content = sl::Content::Read(dir, engine.assets());
      const std::string& largest = content.LargestScene();
      if (content.scene(largest)->objectCount() > objects) {
        name = largest;
        objects = content.scene(name)->objectCount();
        path = dir / "scenes" / (name + ".json");
      }
      std::move(content).Install(engine);
    }
    bytes = fs::file_size(path);
    engine.RegisterScene(kEmptyScene, [](sl::Scene&) {});
  }

  void Report(benchmark::State& state) const {
    state.SetLabel(name);
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["KiB"] = static_cast<double>(bytes) / 1024.0;
    state.counters["objects/s"] = benchmark::Counter(static_cast<double>(objects),
                                                     benchmark::Counter::kIsIterationInvariantRate);
  }
};

// Setup throws on a bad or missing content folder; that ends the benchmark
// with the loader's one-line reason instead of aborting the program.
template <class F>
void WithSetup(benchmark::State& state, F&& body) {
  std::unique_ptr<Setup> setup;
  try {
    setup = std::make_unique<Setup>();
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  body(*setup);
  setup->Report(state);
}

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// Read, parse and check the file (the check builds it once); then the load
// request and the frame that applies it: build the scene again, bring it to
// life (Awake, OnEnable, Start) and run its first frame. The build is timed
// inside the scene builder, so the three parts come from the same loads.
void BM_LoadLargestScene(benchmark::State& state) {
  WithSetup(state, [&](Setup& s) {
    const sl::AssetLookup lookup = sl::LookupIn(s.engine.assets());
    double parse = 0, build = 0, total = 0;
    for (auto _ : state) {
      const auto start = Clock::now();
      sl::SceneBuilder builder =
          sl::SceneFile::Builder(sl::SceneFile::Read(s.path, lookup), s.engine.assets());
      parse += Seconds(start);
      s.engine.RegisterScene(kBenchScene, [&build, builder](sl::Scene& scene) {
        const auto build_start = Clock::now();
        builder(scene);
        build += Seconds(build_start);
      });
      s.engine.LoadScene(kBenchScene);
      s.engine.Step(kFrame);
      const double seconds = Seconds(start);
      total += seconds;
      state.SetIterationTime(seconds);
      if (s.engine.activeScene().name() != kBenchScene) {
        state.SkipWithError("the scene did not open");
        break;
      }
      // The big scene goes outside the measured time.
      s.engine.LoadScene(kEmptyScene);
      s.engine.Step(kFrame);
    }
    const auto us = [&](double seconds) {
      return benchmark::Counter(seconds * 1e6, benchmark::Counter::kAvgIterations);
    };
    state.counters["parse_us"] = us(parse);
    state.counters["build_us"] = us(build);
    state.counters["life_us"] = us(total - parse - build);
  });
}

}  // namespace

BENCHMARK(BM_LoadLargestScene)
    ->UseManualTime()
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

namespace {

// Prints as the console reporter does and keeps the median load time (us, the display unit), its
// counters and the scene's name for the summary.
class CapturingReporter : public benchmark::ConsoleReporter {
 public:
  explicit CapturingReporter(OutputOptions options) : ConsoleReporter(options) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) ++errors_;
      if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
      load_us_ = run.GetAdjustedRealTime();
      label_ = run.report_label;
      for (const auto& [name, counter] : run.counters) counters_[name] = counter.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double load_us() const { return load_us_; }
  double Counter(const std::string& name) const {
    auto it = counters_.find(name);
    return it == counters_.end() ? std::nan("") : it->second;
  }
  int errors() const { return errors_; }
  const std::string& label() const { return label_; }

 private:
  double load_us_ = std::nan("");
  std::map<std::string, double> counters_;
  std::string label_;
  int errors_ = 0;
};

void PrintSummary(const CapturingReporter& r) {
  std::printf("\nScene load summary (median of 5 repetitions)\n");
  if (std::isnan(r.load_us())) {
    std::printf("  load: not run (%d benchmark error(s))\n", r.errors());
    return;
  }
  const double objects = r.Counter("objects");
  std::printf("  %s, %.0f objects, %.1f KiB: load %.1f us (%.2f us per object)\n",
              r.label().c_str(), objects, r.Counter("KiB"), r.load_us(), r.load_us() / objects);
  std::printf(
      "  = read, parse and check %.1f us + build %.1f us + bring to life and first frame "
      "%.1f us\n",
      r.Counter("parse_us"), r.Counter("build_us"), r.Counter("life_us"));
}

}  // namespace

int main(int argc, char** argv) {
  sl::Installer in;
  sl::app::InstallGame(in);
  sl::demo::Install(in);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // A custom display reporter does not see --benchmark_color; colour only a terminal.
  CapturingReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                   : benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  PrintSummary(reporter);
  return reporter.errors() == 0 ? 0 : 1;
}
