// Engine-core frame costs, each target checked as a ratio of two sides measured
// in the same benchmark, in alternating turns, so both meet the same machine:
//   1. N behaviours with an empty per-frame hook against a plain loop of N
//      virtual calls (target: at most 3 times at N = 10,000);
//   2. a frame with 10,000 sequences waiting against one with 10 waiting, with
//      one shared duration and with a different duration each (target: at most
//      1.5 times);
//   3. one sequence wake (resume plus re-arming its wait) against one empty
//      per-frame hook (target: at most 30 times), with no allocation.
// The summary after the benchmark table prints each ratio and whether it is met.

#include <benchmark/benchmark.h>

#include "allocation_count.h"
#include "median_reporter.h"
#include "paired_turns.h"
#include "verdicts.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/core/class_builder.h"
#include "platform/core/engine.h"
#include "platform/core/install.h"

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

using bench::Tally;

constexpr double kFrame = 1.0 / 60.0;
// Longer than any run can reach in game time, so these waits are never due.
constexpr double kNeverDue = 1e9;
constexpr int kWakers = 1000;
constexpr double kWakePeriod = 0.1;  // seconds of game time; also the wake engines' dt
constexpr int kHookCount = 10000;    // the hooks the wake is compared with

sl::Sequence SleepOnce(double seconds, std::uint64_t* woke) {
  co_await sl::WaitSeconds(seconds);
  ++*woke;
}

sl::Sequence WakeForever(std::uint64_t* wakes) {
  for (;;) {
    co_await sl::WaitSeconds(kWakePeriod);
    ++*wakes;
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

// Several engines live side by side in one benchmark. Each is filled while it
// is the newest (filling goes through the current engine); stepping one does
// not need it to be current. They go in reverse order, as locals do.
struct Sleepers {
  std::uint64_t woke = 0;
  std::unique_ptr<sl::Engine> engine = std::make_unique<sl::Engine>();
};

std::unique_ptr<sl::Engine> HookEngine(int n) {
  auto engine = std::make_unique<sl::Engine>();
  AddBehaviours<slbench::EmptyUpdateBehaviour>(*engine, n);
  return engine;
}

// Each sequence has its own owner; `distinct` gives each a different duration.
std::unique_ptr<Sleepers> SleeperEngine(int n, bool distinct) {
  auto s = std::make_unique<Sleepers>();
  std::mt19937_64 rng(12345);
  std::uniform_real_distribution<double> duration(kNeverDue / 10, kNeverDue);
  for (auto* owner : AddBehaviours<slbench::SequenceOwner>(*s->engine, n))
    owner->StartSequence(SleepOnce(distinct ? duration(rng) : kNeverDue, &s->woke));
  return s;
}

// Enough frames for every first run, list join and ring buffer to settle.
void WarmUp(sl::Engine& engine, double dt) {
  for (int i = 0; i < 64; ++i) engine.Step(dt);
}

// Turn lengths in frames, each about 30 to 60 us of work.
int TurnFrames(double frame_ns_estimate) {
  return std::max(2, static_cast<int>(40000 / frame_ns_estimate));
}
constexpr int kSmallFrameTurn = 1000;

// ---------------------------------------------------------------- 1. per-frame hooks

// N behaviours with an empty per-frame hook, against a plain loop of N virtual
// calls, and an engine with no behaviours for the cost of a hook alone.
void BM_HooksVsPlain(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto empty = HookEngine(0);
  WarmUp(*empty, kFrame);
  auto hooks = HookEngine(n);
  WarmUp(*hooks, kFrame);
  std::vector<std::unique_ptr<slbench::PlainBase>> owned;
  std::vector<slbench::PlainBase*> plain;
  for (int i = 0; i < n; ++i) {
    owned.push_back(std::make_unique<slbench::PlainObject>());
    plain.push_back(owned.back().get());
  }
  // Present but never in the loop: it only widens the set of possible targets.
  slbench::OtherPlainObject other;
  benchmark::DoNotOptimize(&other);

  const int turn = TurnFrames(2.0 * n);
  Tally e, h, p;
  for (auto _ : state) {
    h.Turn(turn, [&] { hooks->Step(kFrame); });
    p.Turn(turn, [&] {
      for (slbench::PlainBase* o : plain) o->Tick();
      benchmark::ClobberMemory();
    });
    e.Turn(kSmallFrameTurn, [&] { empty->Step(kFrame); });
  }
  state.counters["N"] = n;
  state.counters["frame_ns"] = h.ns();
  state.counters["plain_ns"] = p.ns();
  state.counters["empty_ns"] = e.ns();
  state.counters["hook_ns"] = (h.ns() - e.ns()) / n;
  state.counters["frame/plain"] = h.ns() / p.ns();
}

// ---------------------------------------------------------------- 2. waiting sequences

// A frame with 10 sequences waiting against one with 10,000, none due; the
// owners have no per-frame hook. Argument: 1 for a different duration each.
void BM_Waiting(benchmark::State& state) {
  const bool distinct = state.range(0) != 0;
  auto few = SleeperEngine(10, distinct);
  WarmUp(*few->engine, kFrame);
  auto many = SleeperEngine(10000, distinct);
  WarmUp(*many->engine, kFrame);
  if (few->engine->sequences().live() != 10 || many->engine->sequences().live() != 10000) {
    state.SkipWithError("not every sequence is waiting");
    return;
  }
  Tally f, m;
  for (auto _ : state) {
    f.Turn(kSmallFrameTurn, [&] { few->engine->Step(kFrame); });
    m.Turn(kSmallFrameTurn, [&] { many->engine->Step(kFrame); });
  }
  if (few->woke + many->woke != 0) state.SkipWithError("a sequence that was never due woke");
  state.counters["10_ns"] = f.ns();
  state.counters["10000_ns"] = m.ns();
  state.counters["10000/10"] = m.ns() / f.ns();
}

// ---------------------------------------------------------------- 3. waking sequences

// kWakers sequences that all wake every frame (dt equals their period) against
// as many that never wake: the difference per wake is one resume plus
// re-arming its wait. Beside them, kHookCount empty per-frame hooks against an
// engine with none give one hook's cost. Allocations are counted over the
// waking frames.
void BM_WakeVsHook(benchmark::State& state) {
  auto empty = HookEngine(0);
  WarmUp(*empty, kFrame);
  auto hooks = HookEngine(kHookCount);
  WarmUp(*hooks, kFrame);
  auto idle = SleeperEngine(kWakers, false);
  WarmUp(*idle->engine, kWakePeriod);
  std::uint64_t wakes = 0;
  auto waking = std::make_unique<sl::Engine>();
  for (auto* owner : AddBehaviours<slbench::SequenceOwner>(*waking, kWakers))
    owner->StartSequence(WakeForever(&wakes));
  WarmUp(*waking, kWakePeriod);

  const int big_turn = TurnFrames(30000);
  const std::uint64_t wakes_before = wakes;
  std::uint64_t allocations = 0;
  Tally e, h, i, w;
  for (auto _ : state) {
    e.Turn(kSmallFrameTurn, [&] { empty->Step(kFrame); });
    h.Turn(big_turn, [&] { hooks->Step(kFrame); });
    i.Turn(kSmallFrameTurn, [&] { idle->engine->Step(kWakePeriod); });
    const std::uint64_t before = bench::AllocationCount();
    w.Turn(big_turn, [&] { waking->Step(kWakePeriod); });
    allocations += bench::AllocationCount() - before;
  }
  const double wakes_per_frame = static_cast<double>(wakes - wakes_before) / w.count;
  const double wake_ns = (w.ns() - i.ns()) / kWakers;
  const double hook_ns = (h.ns() - e.ns()) / kHookCount;
  state.counters["wake_ns"] = wake_ns;
  state.counters["hook_ns"] = hook_ns;
  state.counters["wake/hook"] = wake_ns / hook_ns;
  state.counters["wakes/frame"] = wakes_per_frame;
  state.counters["allocs"] = static_cast<double>(allocations);
  if (wakes_per_frame != kWakers) state.SkipWithError("not every sequence woke each frame");
  if (idle->woke != 0) state.SkipWithError("a sequence that was never due woke");
  if (allocations != 0) {
    const std::string message = std::to_string(allocations) + " allocation(s) over " +
                                std::to_string(static_cast<std::uint64_t>(w.count)) +
                                " wake frames";
    state.SkipWithError(message.c_str());
  }
}

// Five repetitions; the summary takes the median of each.
void Common(benchmark::internal::Benchmark* b) {
  b->Repetitions(5)->DisplayAggregatesOnly(true)->MinTime(0.3)->Unit(benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK(BM_HooksVsPlain)->Arg(100)->Arg(1000)->Arg(10000)->Apply(Common);
BENCHMARK(BM_Waiting)->ArgName("distinct")->Arg(0)->Arg(1)->Apply(Common);
BENCHMARK(BM_WakeVsHook)->Apply(Common);

// ---------------------------------------------------------------- summary

namespace {

void PrintSummary(const MedianReporter& r) {
  bench::Verdicts v;
  std::printf("\nEngine core summary (median of 5 repetitions; sides of each ratio in turns)\n");
  for (const char* n : {"100", "1000", "10000"}) {
    const std::string name = std::string("BM_HooksVsPlain/") + n;
    std::printf(
        "  N=%-5s frame %9.1f ns, plain loop %9.1f ns, empty frame %5.1f ns: frame/plain = "
        "%5.2f, %.2f ns per hook\n",
        n, r.Median(name, "frame_ns"), r.Median(name, "plain_ns"), r.Median(name, "empty_ns"),
        r.Median(name, "frame/plain"), r.Median(name, "hook_ns"));
  }
  v.Check("1. frame of 10,000 hooks / plain loop of 10,000",
          r.Median("BM_HooksVsPlain/10000", "frame/plain"), 3);

  for (const char* arg : {"0", "1"}) {
    const std::string name = std::string("BM_Waiting/distinct:") + arg;
    std::printf("  waiting, %-19s: 10 -> %.1f ns, 10,000 -> %.1f ns per frame\n",
                *arg == '0' ? "one duration" : "distinct durations", r.Median(name, "10_ns"),
                r.Median(name, "10000_ns"));
  }
  v.Check("2a. 10,000 waiting / 10 waiting, one duration",
          r.Median("BM_Waiting/distinct:0", "10000/10"), 1.5);
  v.Check("2b. 10,000 waiting / 10 waiting, distinct ones",
          r.Median("BM_Waiting/distinct:1", "10000/10"), 1.5);

  const std::string wake = "BM_WakeVsHook";
  std::printf("  %d wakes a frame: %.2f ns per wake; beside them %.2f ns per empty hook\n", kWakers,
              r.Median(wake, "wake_ns"), r.Median(wake, "hook_ns"));
  v.Check("3. one wake / one empty per-frame hook", r.Median(wake, "wake/hook"), 30);
  if (r.Failed(wake)) {
    ++v.missed;
    std::printf("  %-48s: MISSED (see ERROR below)\n", "3. allocations over the wake frames");
  } else if (std::isnan(r.Median(wake, "allocs"))) {
    ++v.not_run;
    std::printf("  %-48s: not run\n", "3. allocations over the wake frames");
  } else {
    // A repetition that allocated fails its check, so every count here is 0.
    ++v.met;
    std::printf("  %-48s = %6.0f  (target 0)  met\n", "3. allocations over the wake frames",
                r.Median(wake, "allocs"));
  }
  v.Close(r.errors());
}

}  // namespace

int main(int argc, char** argv) {
  sl::Installer in;
  sl::core::Install(in);
  return RunWithSummary(argc, argv, &PrintSummary);
}
