// Loading the content folder's largest scene (the one with the most objects):
//   BM_ParseLargestScene  read the file, parse and check it (the check builds it once);
//   BM_BuildLargestScene  build the parsed file into a fresh, dormant scene;
//   BM_LoadLargestScene   all of it as the game does it: read, parse, then a load
//                         request and the frame that applies it (build, Awake,
//                         OnEnable, Start, the scene's first frame).
// Only the work above is timed: the scene each iteration leaves behind is torn
// down outside the measured time.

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

#include "platform/core/content.h"
#include "platform/core/engine.h"
#include "platform/core/scene_file.h"
#include "platform/core/template_library.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60.0;
const char* const kBenchScene = "bench-largest";
const char* const kEmptyScene = "bench-empty";

fs::path ContentDir() {
  if (const char* dir = std::getenv("STRIKELINE_CONTENT")) return dir;
  return STRIKELINE_CONTENT_DIR;
}

// An engine with the content folder installed, and where its largest scene is.
struct Setup {
  sl::Engine engine;
  std::string name;
  fs::path path;
  std::size_t objects = 0;
  std::uintmax_t bytes = 0;

  Setup() {
    // Game components log as they come to life; the lines would only slow the
    // load down by the cost of the terminal.
    engine.log().SetEnabled(false);
    const fs::path dir = ContentDir();
    sl::Content content = sl::Content::Read(dir, engine.assets());
    name = content.LargestScene();
    objects = content.scene(name)->objectCount();
    path = dir / "scenes" / (name + ".json");
    bytes = fs::file_size(path);
    std::move(content).Install(engine);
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

void BM_ParseLargestScene(benchmark::State& state) {
  WithSetup(state, [&](Setup& s) {
    const sl::AssetLookup lookup = sl::LookupIn(s.engine.assets());
    for (auto _ : state) {
      auto file = sl::SceneFile::Read(s.path, lookup);
      benchmark::DoNotOptimize(file.get());
    }
  });
}

void BM_BuildLargestScene(benchmark::State& state) {
  WithSetup(state, [&](Setup& s) {
    const sl::AssetLookup lookup = sl::LookupIn(s.engine.assets());
    const auto file = sl::SceneFile::Read(s.path, lookup);
    for (auto _ : state) {
      auto scene = std::make_unique<sl::Scene>(s.name, -1);
      const auto start = Clock::now();
      file->Build(*scene, lookup);
      state.SetIterationTime(Seconds(start));
      benchmark::DoNotOptimize(scene.get());
    }
  });
}

void BM_LoadLargestScene(benchmark::State& state) {
  WithSetup(state, [&](Setup& s) {
    const sl::AssetLookup lookup = sl::LookupIn(s.engine.assets());
    for (auto _ : state) {
      const auto start = Clock::now();
      s.engine.RegisterScene(
          kBenchScene,
          sl::SceneFile::Builder(sl::SceneFile::Read(s.path, lookup), s.engine.assets()));
      s.engine.LoadScene(kBenchScene);
      s.engine.Step(kFrame);
      state.SetIterationTime(Seconds(start));
      if (s.engine.activeScene().name() != kBenchScene) {
        state.SkipWithError("the scene did not open");
        break;
      }
      s.engine.LoadScene(kEmptyScene);
      s.engine.Step(kFrame);
    }
  });
}

}  // namespace

void Common(benchmark::internal::Benchmark* b) {
  b->Repetitions(3)->DisplayAggregatesOnly(true)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ParseLargestScene)->Apply(Common);
BENCHMARK(BM_BuildLargestScene)->UseManualTime()->Apply(Common);
BENCHMARK(BM_LoadLargestScene)->UseManualTime()->Apply(Common);

namespace {

// Prints as the console reporter does and keeps each benchmark's median, in
// milliseconds, and its scene label for the summary.
class CapturingReporter : public benchmark::ConsoleReporter {
 public:
  explicit CapturingReporter(OutputOptions options) : ConsoleReporter(options) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) ++errors_;
      if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
      medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
      label_ = run.report_label;
      if (auto it = run.counters.find("objects"); it != run.counters.end())
        objects_ = it->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double Median(const std::string& name) const {
    auto it = medians_.find(name);
    return it == medians_.end() ? std::nan("") : it->second;
  }
  int errors() const { return errors_; }
  const std::string& label() const { return label_; }
  double objects() const { return objects_; }

 private:
  std::map<std::string, double> medians_;
  std::string label_;
  double objects_ = 0;
  int errors_ = 0;
};

void PrintSummary(const CapturingReporter& r) {
  const double parse = r.Median("BM_ParseLargestScene");
  const double build = r.Median("BM_BuildLargestScene");
  const double load = r.Median("BM_LoadLargestScene");
  std::printf("\nScene load summary (median of 3 repetitions)\n");
  if (std::isnan(load)) {
    std::printf("  load: not run (%d benchmark error(s))\n", r.errors());
    return;
  }
  std::printf("  %s, %.0f objects: load %.3f ms (%.2f us per object)\n", r.label().c_str(),
              r.objects(), load, load * 1e3 / r.objects());
  // The load parses (which builds once to check), builds again, then brings the
  // objects to life; the difference is the last part.
  std::printf(
      "  = parse and check %.3f ms + build %.3f ms + bring to life and first frame %.3f ms\n",
      parse, build, load - parse - build);
}

}  // namespace

int main(int argc, char** argv) {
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
