// Engine-core frame costs, each target checked as a ratio of two benchmarks of
// the same run (so the machine's speed cancels out):
//   1. N behaviours with an empty per-frame hook against a plain loop of N
//      virtual calls (target: at most 3 times at N = 10,000);
//   2. a frame with 10,000 sequences waiting against one with 10 waiting, with
//      one shared duration and with a different duration each (target: at most
//      1.5 times);
//   3. one sequence wake (resume plus re-arming its wait) against one empty
//      per-frame hook (target: at most 30 times), with no allocation.
// The summary after the benchmark table prints each ratio and whether it is met.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/core/class_builder.h"
#include "platform/core/engine.h"

// ---------------------------------------------------------------- allocation counting

namespace {
// Relaxed: only the count matters, and the engine runs on one thread.
std::atomic<std::uint64_t> g_allocations{0};

void* CountedAlloc(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void* CountedAlignedAlloc(std::size_t size, std::align_val_t align) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  const std::size_t a = static_cast<std::size_t>(align);
  // aligned_alloc wants the size to be a multiple of the alignment.
  if (void* p = std::aligned_alloc(a, (std::max<std::size_t>(size, 1) + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
  return CountedAlloc(size);
}
void* operator new[](std::size_t size) {
  return CountedAlloc(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return CountedAlloc(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return CountedAlloc(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t align) {
  return CountedAlignedAlloc(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return CountedAlignedAlloc(size, align);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}

// ---------------------------------------------------------------- benchmark classes

namespace slbench {

// On the per-frame list; the hook is an empty out-of-line virtual call.
class EmptyUpdateBehaviour : public sl::Behaviour {
  SL_COMPONENT(EmptyUpdateBehaviour, sl::Behaviour)
  __attribute__((noinline)) void Update() override {}
};
SL_DEFINE_COMPONENT(EmptyUpdateBehaviour, sl::Behaviour) {}

// Owns sequences and has no per-frame hook, so only the sequences cost.
class SequenceOwner : public sl::Behaviour {
  SL_COMPONENT(SequenceOwner, sl::Behaviour)
};
SL_DEFINE_COMPONENT(SequenceOwner, sl::Behaviour) {}

// The plain loop's objects. A second derived class keeps the compiler from
// guessing the single target and turning the virtual call into a direct one.
struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void Tick() = 0;
};
struct PlainObject final : PlainBase {
  __attribute__((noinline)) void Tick() override {}
};
struct OtherPlainObject final : PlainBase {
  __attribute__((noinline)) void Tick() override { benchmark::ClobberMemory(); }
};

}  // namespace slbench

namespace {

constexpr double kFrame = 1.0 / 60.0;
// Longer than any run can reach in game time, so these waits are never due.
constexpr double kNeverDue = 1e9;
constexpr int kWakers = 1000;
constexpr double kWakePeriod = 0.1;  // seconds of game time; also the wake benchmark's dt

std::uint64_t g_wakes = 0;  // resumes of the sequences that must stay asleep, or of the wakers

sl::Sequence SleepOnce(double seconds) {
  co_await sl::WaitSeconds(seconds);
  ++g_wakes;
}

sl::Sequence WakeForever() {
  for (;;) {
    co_await sl::WaitSeconds(kWakePeriod);
    ++g_wakes;
  }
}

// One root entity per behaviour, as a scene of separate objects would have.
template <class T>
std::vector<T*> AddBehaviours(sl::Engine& engine, int count) {
  std::vector<T*> out;
  out.reserve(count);
  for (int i = 0; i < count; ++i)
    out.push_back(engine.CreateEntity("obj" + std::to_string(i)).AddComponent<T>());
  return out;
}

// Runs the frame `step` under the benchmark loop, reporting the allocations of
// the measured frames (the benchmark's own loop allocates nothing).
template <class F>
void MeasureFrames(benchmark::State& state, F&& step) {
  const std::uint64_t before = g_allocations.load(std::memory_order_relaxed);
  for (auto _ : state) step();
  const std::uint64_t allocations = g_allocations.load(std::memory_order_relaxed) - before;
  state.counters["allocs"] = static_cast<double>(allocations);
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations) /
                         std::max<double>(1, static_cast<double>(state.iterations())));
}

// Enough frames for every first run, list join and ring buffer to settle.
void WarmUp(sl::Engine& engine, double dt) {
  for (int i = 0; i < 64; ++i) engine.Step(dt);
}

// ---------------------------------------------------------------- 1. per-frame hooks

void BM_Hooks(benchmark::State& state) {
  sl::Engine engine;
  AddBehaviours<slbench::EmptyUpdateBehaviour>(engine, static_cast<int>(state.range(0)));
  WarmUp(engine, kFrame);
  MeasureFrames(state, [&] { engine.Step(kFrame); });
  state.counters["N"] = static_cast<double>(state.range(0));
}

void BM_PlainVirtualLoop(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  std::vector<std::unique_ptr<slbench::PlainBase>> owned;
  std::vector<slbench::PlainBase*> objects;
  for (std::size_t i = 0; i < n; ++i) {
    owned.push_back(std::make_unique<slbench::PlainObject>());
    objects.push_back(owned.back().get());
  }
  // Present but never in the loop: it only widens the set of possible targets.
  slbench::OtherPlainObject other;
  benchmark::DoNotOptimize(&other);
  for (auto _ : state) {
    for (slbench::PlainBase* o : objects) o->Tick();
    benchmark::ClobberMemory();
  }
  state.counters["N"] = static_cast<double>(n);
}

// ---------------------------------------------------------------- 2. waiting sequences

// Each sequence has its own owner; `distinct` gives each a different duration.
void WaitingFrame(benchmark::State& state, bool distinct) {
  sl::Engine engine;
  const int n = static_cast<int>(state.range(0));
  std::mt19937_64 rng(12345);
  std::uniform_real_distribution<double> duration(kNeverDue / 10, kNeverDue);
  g_wakes = 0;
  for (auto* owner : AddBehaviours<slbench::SequenceOwner>(engine, n))
    owner->StartSequence(SleepOnce(distinct ? duration(rng) : kNeverDue));
  WarmUp(engine, kFrame);
  if (engine.sequences().live() != static_cast<std::size_t>(n)) {
    state.SkipWithError("not every sequence is waiting");
    return;
  }
  MeasureFrames(state, [&] { engine.Step(kFrame); });
  if (g_wakes != 0) state.SkipWithError("a sequence that was never due woke");
  state.counters["waiting"] = n;
}

void BM_WaitingSameDuration(benchmark::State& state) {
  WaitingFrame(state, false);
}
void BM_WaitingDistinctDurations(benchmark::State& state) {
  WaitingFrame(state, true);
}

// ---------------------------------------------------------------- 3. waking sequences

// kWakers sequences; with `waking`, each wakes every frame (dt equals their
// period), otherwise none is due. The difference per wake is the cost of one
// resume plus re-arming the wait.
void WakeFrame(benchmark::State& state, bool waking) {
  sl::Engine engine;
  g_wakes = 0;
  for (auto* owner : AddBehaviours<slbench::SequenceOwner>(engine, kWakers))
    owner->StartSequence(waking ? WakeForever() : SleepOnce(kNeverDue));
  WarmUp(engine, kWakePeriod);
  const std::uint64_t wakes_before = g_wakes;
  MeasureFrames(state, [&] { engine.Step(kWakePeriod); });
  const double wakes = static_cast<double>(g_wakes - wakes_before);
  const double per_frame = wakes / std::max<double>(1, static_cast<double>(state.iterations()));
  state.counters["wakes/frame"] = per_frame;
  if (waking && per_frame != kWakers) state.SkipWithError("not every sequence woke each frame");
  if (!waking && wakes != 0) state.SkipWithError("a sequence that was never due woke");
  if (waking && state.counters["allocs"] != 0) {
    const std::string message =
        std::to_string(static_cast<std::uint64_t>(state.counters["allocs"])) +
        " allocation(s) over " + std::to_string(state.iterations()) + " wake frames";
    state.SkipWithError(message.c_str());
  }
}

void BM_WakeFrame(benchmark::State& state) {
  WakeFrame(state, true);
}
void BM_IdleWakeFrame(benchmark::State& state) {
  WakeFrame(state, false);
}

double MinOf(const std::vector<double>& v) {
  return *std::min_element(v.begin(), v.end());
}

// Five short repetitions, judged by the fastest: other processes on a shared
// machine only ever add time, and the ratios compare frames of a few dozen ns.
void Common(benchmark::internal::Benchmark* b) {
  b->ComputeStatistics("min", &MinOf);
  b->Repetitions(5)->DisplayAggregatesOnly(true)->MinTime(0.15)->Unit(benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK(BM_Hooks)->Arg(0)->Arg(100)->Arg(1000)->Arg(10000)->Apply(Common);
BENCHMARK(BM_PlainVirtualLoop)->Arg(100)->Arg(1000)->Arg(10000)->Apply(Common);
BENCHMARK(BM_WaitingSameDuration)->Arg(10)->Arg(10000)->Apply(Common);
BENCHMARK(BM_WaitingDistinctDurations)->Arg(10)->Arg(10000)->Apply(Common);
BENCHMARK(BM_WakeFrame)->Apply(Common);
BENCHMARK(BM_IdleWakeFrame)->Apply(Common);

// ---------------------------------------------------------------- summary

namespace {

// Prints as the console reporter does and keeps each benchmark's fastest time
// (microseconds per frame) for the ratios.
class CapturingReporter : public benchmark::ConsoleReporter {
 public:
  explicit CapturingReporter(OutputOptions options) : ConsoleReporter(options) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) {
        errors_.push_back(run.benchmark_name() + ": " + run.error_message);
        failed_.insert(run.run_name.function_name);
        continue;
      }
      if (run.run_type != Run::RT_Aggregate) continue;
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      if (run.aggregate_name == "min") fastest_[name] = run.GetAdjustedRealTime();
      if (auto it = run.counters.find("allocs");
          it != run.counters.end() && run.aggregate_name == "mean")
        allocations_[name] = static_cast<std::uint64_t>(it->second.value * run.repetitions + 0.5);
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // The fastest repetition, or NaN when the benchmark did not run.
  double Fastest(const std::string& name) const {
    auto it = fastest_.find(name);
    return it == fastest_.end() ? std::nan("") : it->second;
  }
  // Over every repetition's measured frames.
  std::uint64_t Allocations(const std::string& name) const {
    auto it = allocations_.find(name);
    return it == allocations_.end() ? 0 : it->second;
  }
  const std::vector<std::string>& errors() const { return errors_; }
  bool Failed(const std::string& function) const { return failed_.count(function) != 0; }

 private:
  std::map<std::string, double> fastest_;
  std::map<std::string, std::uint64_t> allocations_;
  std::vector<std::string> errors_;
  std::set<std::string> failed_;
};

std::string Name(const char* benchmark, const char* arg = nullptr) {
  std::string name = benchmark;
  if (arg) name += std::string("/") + arg;
  return name;
}

// Missing times (a filtered run) read NaN, and every ratio built on them too.
struct Verdicts {
  int met = 0, missed = 0, not_run = 0;
  void Ratio(const char* what, double ratio, double target) {
    if (std::isnan(ratio)) {
      ++not_run;
      std::printf("  %-52s: not run\n", what);
      return;
    }
    const bool ok = ratio <= target;
    ++(ok ? met : missed);
    std::printf("  %-52s = %6.2f  (target <= %g)  %s\n", what, ratio, target,
                ok ? "met" : "MISSED");
  }
};

void PrintSummary(const CapturingReporter& r) {
  Verdicts v;
  std::printf("\nEngine core summary (fastest of 5 repetitions)\n");
  const double frame0 = r.Fastest(Name("BM_Hooks", "0"));
  std::printf("  empty frame (no behaviours): %.3f us\n", frame0);
  for (const char* n : {"100", "1000", "10000"}) {
    const double hooks = r.Fastest(Name("BM_Hooks", n));
    const double plain = r.Fastest(Name("BM_PlainVirtualLoop", n));
    const double count = std::atof(n);
    std::printf(
        "  N=%-5s frame %9.3f us, plain loop %9.3f us: frame/plain = %5.2f, "
        "ns per hook %.2f, ns per plain call %.2f\n",
        n, hooks, plain, hooks / plain, (hooks - frame0) * 1e3 / count, plain * 1e3 / count);
  }
  const double hooks10k = r.Fastest(Name("BM_Hooks", "10000"));
  const double plain10k = r.Fastest(Name("BM_PlainVirtualLoop", "10000"));
  v.Ratio("1. frame with 10,000 hooks / plain loop of 10,000", hooks10k / plain10k, 3);

  const double same10 = r.Fastest(Name("BM_WaitingSameDuration", "10"));
  const double same10k = r.Fastest(Name("BM_WaitingSameDuration", "10000"));
  const double dist10 = r.Fastest(Name("BM_WaitingDistinctDurations", "10"));
  const double dist10k = r.Fastest(Name("BM_WaitingDistinctDurations", "10000"));
  std::printf("  waiting, one duration: 10 -> %.3f us, 10,000 -> %.3f us\n", same10, same10k);
  std::printf("  waiting, distinct durations: 10 -> %.3f us, 10,000 -> %.3f us\n", dist10, dist10k);
  v.Ratio("2a. 10,000 waiting / 10 waiting, one duration", same10k / same10, 1.5);
  v.Ratio("2b. 10,000 waiting / 10 waiting, distinct durations", dist10k / dist10, 1.5);

  const double wake = r.Fastest(Name("BM_WakeFrame"));
  const double idle = r.Fastest(Name("BM_IdleWakeFrame"));
  const double per_wake_ns = (wake - idle) * 1e3 / kWakers;
  const double per_hook_ns = (hooks10k - frame0) * 1e3 / 10000;
  std::printf("  %d wakes: frame %.3f us, idle frame %.3f us: %.2f ns per wake, %.2f ns per hook\n",
              kWakers, wake, idle, per_wake_ns, per_hook_ns);
  v.Ratio("3. one wake / one empty per-frame hook", per_wake_ns / per_hook_ns, 30);
  if (r.Failed("BM_WakeFrame")) {
    ++v.missed;
    std::printf("  %-52s: MISSED (see ERROR below)\n",
                "3. allocations over the measured wake frames");
  } else if (std::isnan(wake)) {
    ++v.not_run;
    std::printf("  %-52s: not run\n", "3. allocations over the measured wake frames");
  } else {
    const std::uint64_t allocations = r.Allocations(Name("BM_WakeFrame"));
    ++(allocations == 0 ? v.met : v.missed);
    std::printf("  %-52s = %llu  (target 0)  %s\n", "3. allocations over the measured wake frames",
                static_cast<unsigned long long>(allocations), allocations == 0 ? "met" : "MISSED");
  }
  for (const auto& e : r.errors()) std::printf("  ERROR %s\n", e.c_str());
  std::printf("  targets: %d met, %d missed, %d not run; %zu benchmark error(s)\n", v.met, v.missed,
              v.not_run, r.errors().size());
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
  return reporter.errors().empty() ? 0 : 1;
}
