// One process playing level after level, headless, as a long session or a
// QA run does: from the build's first scene along the menu's road into each
// level in turn (the thirty, round and round), the level played by the
// autoplay bot to its end, then back to the first scene for the next. After
// every level it samples the resident set size (/proc/self/statm) and the
// heap in use (malloc's own count, which leaves out what the allocator keeps
// free).
//
// - BM_Soak: --soak_seconds=S seconds of game time in all (default 86400, a
//   day of play; the road's menus count). Target: the resident size grows by
//   at most kTargetGrowthMb over the second half of the play. A bounded
//   record fills before it stops growing (the audio record's 10000 calls take
//   some three hours of play), so the span must be several times that for the
//   second half to tell a bounded record from an unbounded one.
//
// The summary also says how much each record that grows with play holds at
// the end (the audio record, the debug log's, the advert service's), so one
// that grows without bound shows by name.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/content_folders.h"
#include "app/game_install.h"
#include "bot/autoplay_session.h"
#include "median_reporter.h"
#include "platform/android/android_activity.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/store/memory_store.h"
#include "platform/store/store_registry.h"
#include "verdicts.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kLevelLimit = 300;  // simulated seconds the bot may take in a level
constexpr double kHour = 3600;
constexpr double kTargetGrowthMb = 1.0;
constexpr std::size_t kRound = 30;  // levels before the play comes round to the first again
double g_soak_seconds = 24 * kHour;

std::string ContentDir() {
  if (const char* dir = std::getenv("STRIKELINE_CONTENT")) return dir;
  return STRIKELINE_CONTENT_DIR;
}

double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// Chunks in use and the large blocks malloc maps on their own.
double HeapInUseMb() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / (1 << 20);
}

struct Sample {
  double played = 0;  // simulated seconds so far
  double resident_mb = 0;
  double heap_mb = 0;
};

// What one soak saw, for the summary.
struct Soak {
  std::vector<Sample> samples;
  int levels = 0, completed = 0;
  double wall = 0, played = 0;
  std::uint64_t sounds_received = 0;
  std::size_t sounds_kept = 0, log_shown = 0, log_record = 0;
  std::size_t advert_calls = 0, static_reads = 0, advert_replies = 0;

  // The first sample at or after `seconds` of play (the last if none).
  std::size_t At(double seconds) const {
    for (std::size_t i = 0; i < samples.size(); ++i)
      if (samples[i].played >= seconds) return i;
    return samples.size() - 1;
  }
  // The sample after the same level as the last (the same place in the
  // round of thirty, so the same scene is loaded) at least `seconds` of play
  // before it, or the earliest such: one level holds half a megabyte more
  // than another, which would hide a slow growth or make one up.
  std::size_t SameLevelBefore(double seconds) const {
    std::size_t i = samples.size() - 1;
    while (i >= kRound && samples.back().played - samples[i].played < seconds) i -= kRound;
    return i;
  }
  double Growth(std::size_t from) const {
    return samples.back().resident_mb - samples[from].resident_mb;
  }
  double HeapGrowth(std::size_t from) const {
    return samples.back().heap_mb - samples[from].heap_mb;
  }
  double Peak() const {
    double peak = 0;
    for (const Sample& s : samples) peak = std::max(peak, s.resident_mb);
    return peak;
  }
};
Soak g_soak;

void BM_Soak(benchmark::State& state) {
  for (auto _ : state) {
    sl::MemoryStore store;
    sl::StoreRegistry::Scope scope(store);
    sl::Engine engine;
    // The log as a run has it, switched on, its lines going nowhere.
    engine.log().SetSink([](std::string_view) {});
    engine.random().Seed(3);
    sl::app::LoadContentFolders(engine, {ContentDir()});
    Soak soak;
    const auto start = std::chrono::steady_clock::now();
    for (int n = 0; soak.played < g_soak_seconds; ++n) {
      const double before = engine.time().unscaledTime;
      engine.LoadScene(0);
      engine.Step(kFrame);
      bot::AutoplayOptions play;
      play.env = n % 3 + 1;
      play.level = n / 3 % 10 + 1;
      play.limit = kLevelLimit;
      const bot::AutoplayReport report = bot::AutoplaySession::FromBoot(
          engine, [&] { engine.Step(kFrame); }, play);
      soak.played += engine.time().unscaledTime - before;
      ++soak.levels;
      soak.completed += report.completed ? 1 : 0;
      soak.samples.push_back({soak.played, ResidentMb(), HeapInUseMb()});
    }
    soak.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (const sl::RecordingAudioBackend* record = sl::AudioSystem::Of(engine).recording()) {
      soak.sounds_received = record->received();
      soak.sounds_kept = record->kept();
    }
    soak.log_shown = engine.log().lines().size();
    soak.log_record = std::min<std::uint64_t>(engine.log().written(), sl::Log::kRecordKept);
    const sl::SimulatedAdvertService& adverts = sl::AndroidActivity::Of(engine).service();
    soak.advert_calls = adverts.calls().size();
    soak.static_reads = adverts.staticReads().size();
    soak.advert_replies = adverts.replies().size();
    const double growth = soak.Growth(soak.SameLevelBefore(soak.played / 2));
    state.counters["levels"] = soak.levels;
    state.counters["played_h"] = soak.played / kHour;
    state.counters["speed"] = soak.played / soak.wall;
    state.counters["rss_mb"] = soak.samples.back().resident_mb;
    state.counters["growth_mb"] = growth;
    g_soak = std::move(soak);
    if (growth > kTargetGrowthMb)
      state.SkipWithError("the resident size grew over the second half of the play");
  }
}

void PrintSummary(const MedianReporter& reporter) {
  bench::Verdicts verdicts;
  const Soak& s = g_soak;
  std::printf("\nSoak summary: one process playing level after level\n");
  if (s.samples.empty()) {
    verdicts.Check("growth over the second half (MB)", std::nan(""), kTargetGrowthMb);
    verdicts.Close(reporter.errors());
    return;
  }
  std::printf(
      "  %d levels (%d completed), %.0f s of play (%.1f h) in %.1f s of wall time (%.0f x)\n",
      s.levels, s.completed, s.played, s.played / kHour, s.wall, s.played / s.wall);
  const Sample& half = s.samples[s.At(s.played / 2)];
  std::printf(
      "  resident size: %.1f MB after the first level, %.1f MB at half the play, %.1f MB at the "
      "end, %.1f MB at its peak\n",
      s.samples.front().resident_mb, half.resident_mb, s.samples.back().resident_mb, s.Peak());
  std::printf(
      "  heap in use: %.1f MB after the first level, %.1f MB at half the play, %.1f MB at "
      "the end\n",
      s.samples.front().heap_mb, half.heap_mb, s.samples.back().heap_mb);
  // A tenth of the play at a time, to see the shape.
  std::printf("  resident size (MB) by tenths of the play:");
  for (int tenth = 1; tenth <= 10; ++tenth)
    std::printf(" %.1f", s.samples[s.At(s.played * tenth / 10)].resident_mb);
  std::printf("\n");
  if (s.samples.size() > 2 * kRound) {
    const std::size_t hour = s.SameLevelBefore(kHour);
    std::printf(
        "  the last %.1f h of play (%zu levels): the resident size grew %.2f MB, the heap in use "
        "%.2f MB\n",
        (s.played - s.samples[hour].played) / kHour, s.samples.size() - 1 - hour, s.Growth(hour),
        s.HeapGrowth(hour));
  }
  std::printf("  audio record: %zu calls kept of %llu received\n", s.sounds_kept,
              static_cast<unsigned long long>(s.sounds_received));
  std::printf("  debug log: %zu lines shown kept, %zu in its record\n", s.log_shown, s.log_record);
  std::printf("  advert service: %zu calls, %zu static reads, %zu replies recorded\n",
              s.advert_calls, s.static_reads, s.advert_replies);
  const std::size_t half_way = s.SameLevelBefore(s.played / 2);
  const double growth = s.Growth(half_way);
  const std::size_t levels = s.samples.size() - 1 - half_way;
  std::printf(
      "  the second half (from level %zu, the same as the last): the heap in use grew %.2f MB\n",
      half_way + 1, s.HeapGrowth(half_way));
  char detail[96];
  std::snprintf(detail, sizeof detail, "%zu levels, %.2f KB a level; ", levels,
                levels > 0 ? growth * 1024 / static_cast<double>(levels) : 0.0);
  verdicts.Check("growth over the second half (MB)", growth, kTargetGrowthMb, detail);
  verdicts.Close(reporter.errors());
}

}  // namespace

BENCHMARK(BM_Soak)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
  // Its own flag, taken out before the library reads the rest.
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    constexpr const char* kFlag = "--soak_seconds=";
    if (std::strncmp(argv[i], kFlag, std::strlen(kFlag)) == 0) {
      const char* text = argv[i] + std::strlen(kFlag);
      char* end = nullptr;
      g_soak_seconds = std::strtod(text, &end);
      if (end == text || *end || !(g_soak_seconds > 0) || !std::isfinite(g_soak_seconds)) {
        std::fprintf(
            stderr, "soak_bench: --soak_seconds needs a number of seconds > 0, got \"%s\"\n", text);
        return 2;
      }
      continue;
    }
    argv[kept++] = argv[i];
  }
  argc = kept;
  argv[argc] = nullptr;
  sl::Installer in;
  sl::app::InstallGame(in);
  return RunWithSummary(argc, argv, PrintSummary);
}
