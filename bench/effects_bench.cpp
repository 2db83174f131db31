// The effect pool at a steady crowd of particles: a hundred new ones a frame
// (a shot's impact, an explosion's sparks), each living up to half a second,
// three thousand or so alive, every one of them aged and moved each frame.
//
// - BM_EffectFrame: one frame of the pool's work (the plays and its stage),
//   headless, as the window build's frames do it before drawing. Targets: no
//   allocation once warm (the program counts every operator new,
//   allocation_count.cpp), and the frame's work at most 1 ms, a sixteenth of
//   a 60 Hz frame, on the CI machine.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "allocation_count.h"
#include "median_reporter.h"
#include "platform/core/engine.h"
#include "platform/core/installer.h"
#include "platform/core/template_asset.h"
#include "platform/render/effect_pool.h"
#include "platform/render/install.h"
#include "platform/render/particle_emitter.h"
#include "verdicts.h"

namespace {

constexpr double kFrame = 1.0 / 60;

void BM_EffectFrame(benchmark::State& state) {
  sl::Engine engine;
  auto tpl = std::make_unique<sl::Template>("Sparks");
  sl::ParticleEmitter* e = tpl->root().AddComponent<sl::ParticleEmitter>();
  e->burst = 100;
  e->dense = false;
  e->lifetime = {0.2f, 0.8f};
  e->speed = {2, 9};
  e->gravity = 9.8f;
  e->drag = 0.5f;
  e->capacity = 4096;
  engine.assets().Add(std::move(tpl));
  sl::EffectPool& pool = sl::EffectPool::Of(engine);
  const sl::EffectKind* sparks = pool.Kind("Sparks");
  const auto frame = [&] {
    pool.Play(*sparks, sl::EffectPlay{});
    pool.RunStage(kFrame);
  };
  for (int i = 0; i < 120; ++i) frame();  // warm: the crowd at its steady size
  std::uint64_t allocations = 0;
  double alive = 0, frames = 0, seconds = 0;
  for (auto _ : state) {
    const std::uint64_t before = bench::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    frame();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    allocations += bench::AllocationCount() - before;
    alive += static_cast<double>(pool.alive());
    ++frames;
  }
  state.counters["allocations"] = static_cast<double>(allocations);
  state.counters["alive"] = alive / frames;
  state.counters["frame_ms"] = 1000 * seconds / frames;
}
BENCHMARK(BM_EffectFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  sl::Installer in;
  sl::render::Install(in);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("\nEffects summary (median of 5 repetitions)\n");
  bench::Verdicts verdicts;
  const double alive = reporter.Median("BM_EffectFrame", "alive");
  std::printf("  particles alive, a hundred new a frame          = %5.0f\n", alive);
  verdicts.Check("one frame of the pool's work, in ms", reporter.Median("BM_EffectFrame", "frame_ms"), 1);
  verdicts.Check("allocations once warm", reporter.Median("BM_EffectFrame", "allocations"), 0);
  verdicts.Close(reporter.errors());
  return verdicts.missed || !reporter.errors().empty() ? 1 : 0;
}
