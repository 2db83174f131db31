// Profile store costs, each against bare SQLite doing the same work with the
// same settings (WAL journal, same synchronous level, same busy timeout, same
// table shape), measured side by side, one operation of each in turn, so the
// disk's speed cancels out:
//   1. one profile write against one INSERT OR REPLACE in an autocommit
//      transaction, with synchronous=NORMAL and with synchronous=FULL
//      (target: at most 1.2 times each);
//   2. one profile read against one bare prepared SELECT (target: at most 2 times).
// Files go to a fresh directory on a disk-backed file system ($STORE_BENCH_DIR,
// else /var/tmp, else the working directory; tmpfs is refused, since it never
// flushes and would hide the cost of durable writes).
// The summary after the benchmark table prints each ratio and whether it is met.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/store/install.h"
#include "platform/store/sqlite_store.h"
#include "verdicts.h"

namespace {

constexpr int kKeys = 32;  // the profile has a few dozen keys; writes replace existing rows
constexpr std::int64_t kTmpfsMagic = 0x01021994;
constexpr std::int64_t kRamfsMagic = 0x858458f6;

std::filesystem::path g_dir;

std::vector<std::string> MakeKeys() {
  std::vector<std::string> keys;
  for (int i = 0; i < kKeys; ++i) keys.push_back("profileKey" + std::to_string(i));
  return keys;
}
const std::vector<std::string> kKeyNames = MakeKeys();

std::string FileSystemName(std::int64_t type) {
  switch (type) {
    case 0xEF53:
      return "ext2/3/4";
    case 0x58465342:
      return "xfs";
    case 0x9123683E:
      return "btrfs";
    case 0xF2F52010:
      return "f2fs";
    case 0x794C7630:
      return "overlay";
    default: {
      char text[32];
      std::snprintf(text, sizeof text, "type 0x%llx", static_cast<unsigned long long>(type));
      return text;
    }
  }
}

// A fresh directory on the first candidate that is not memory-backed.
std::filesystem::path MakeBenchDir() {
  std::vector<std::filesystem::path> candidates;
  if (const char* env = std::getenv("STORE_BENCH_DIR")) candidates.emplace_back(env);
  candidates.emplace_back("/var/tmp");
  candidates.push_back(std::filesystem::current_path());
  for (const auto& base : candidates) {
    struct statfs fs;
    if (::statfs(base.c_str(), &fs) != 0) continue;
    auto type = static_cast<std::int64_t>(fs.f_type);
    if (type == kTmpfsMagic || type == kRamfsMagic) {
      std::printf("skipping %s: memory-backed file system\n", base.c_str());
      continue;
    }
    std::string pattern = (base / "store-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) continue;
    std::printf("bench files in %s (%s)\n", pattern.c_str(), FileSystemName(type).c_str());
    return pattern;
  }
  throw std::runtime_error("no disk-backed directory for the bench files (set STORE_BENCH_DIR)");
}

// ---------------------------------------------------------------- bare SQLite

// The baseline: what the profile store does, written straight against SQLite.
class BareDb {
 public:
  BareDb(const std::filesystem::path& path, bool durable) {
    Check(sqlite3_open_v2(path.c_str(), &db_,
                          SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                          nullptr));
    sqlite3_busy_timeout(db_, 5000);
    Exec("PRAGMA journal_mode = WAL");
    Exec(durable ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL");
    Exec(
        "CREATE TABLE IF NOT EXISTS int_entries (key TEXT PRIMARY KEY NOT NULL, "
        "value INTEGER NOT NULL) WITHOUT ROWID");
    Check(sqlite3_prepare_v3(db_, "INSERT OR REPLACE INTO int_entries (key, value) VALUES (?1, ?2)",
                             -1, SQLITE_PREPARE_PERSISTENT, &write_, nullptr));
    Check(sqlite3_prepare_v3(db_, "SELECT value FROM int_entries WHERE key = ?1", -1,
                             SQLITE_PREPARE_PERSISTENT, &read_, nullptr));
  }
  ~BareDb() {
    sqlite3_finalize(write_);
    sqlite3_finalize(read_);
    sqlite3_close_v2(db_);
  }

  void Write(const std::string& key, int value) {
    sqlite3_bind_text(write_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(write_, 2, value);
    if (sqlite3_step(write_) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
    sqlite3_reset(write_);
  }
  int Read(const std::string& key) {
    sqlite3_bind_text(read_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int value = sqlite3_step(read_) == SQLITE_ROW ? sqlite3_column_int(read_, 0) : 0;
    sqlite3_reset(read_);
    return value;
  }

 private:
  void Check(int rc) {
    if (rc != SQLITE_OK) throw std::runtime_error(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
  }
  void Exec(const char* sql) { Check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr)); }

  sqlite3* db_ = nullptr;
  sqlite3_stmt* write_ = nullptr;
  sqlite3_stmt* read_ = nullptr;
};

// ---------------------------------------------------------------- benchmarks

// Each iteration does one profile operation and one bare one, in alternating
// order, and times each side by itself: a disk's flush time wanders by tens of
// percent from one moment to the next, and pairing the two sides operation by
// operation gives both the same moments. The clock reads cost tens of
// nanoseconds, against microseconds per operation.
template <class ProfileOp, class BareOp>
void RunPair(benchmark::State& state, ProfileOp profile_op, BareOp bare_op) {
  using Clock = std::chrono::steady_clock;
  Clock::duration profile_time{}, bare_time{};
  int n = 0;
  for (auto _ : state) {
    const bool profile_first = (n & 1) == 0;
    for (int side = 0; side < 2; ++side) {
      const bool profile = (side == 0) == profile_first;
      auto start = Clock::now();
      if (profile)
        profile_op(n);
      else
        bare_op(n);
      (profile ? profile_time : bare_time) += Clock::now() - start;
    }
    ++n;
  }
  const double profile_us = std::chrono::duration<double, std::micro>(profile_time).count();
  const double bare_us = std::chrono::duration<double, std::micro>(bare_time).count();
  using benchmark::Counter;
  state.counters["profile_us"] = Counter(profile_us, Counter::kAvgIterations);
  state.counters["bare_us"] = Counter(bare_us, Counter::kAvgIterations);
  state.counters["ratio"] = profile_us / bare_us;
}

// state.range(0): 1 = durable (synchronous=FULL), 0 = default (NORMAL).
sl::SqliteStore::Options StoreOptions(const benchmark::State& state) {
  sl::SqliteStore::Options options;
  options.durable_writes = state.range(0) != 0;
  return options;
}

void BM_WritePair(benchmark::State& state) {
  const bool durable = state.range(0) != 0;
  sl::SqliteStore store(g_dir / (durable ? "write-full.db" : "write-normal.db"),
                        StoreOptions(state));
  BareDb bare(g_dir / (durable ? "bare-write-full.db" : "bare-write-normal.db"), durable);
  for (int i = 0; i < kKeys; ++i) {
    store.WriteInt(kKeyNames[i], i);
    bare.Write(kKeyNames[i], i);
  }
  RunPair(
      state, [&](int n) { store.WriteInt(kKeyNames[n % kKeys], n); },
      [&](int n) { bare.Write(kKeyNames[n % kKeys], n); });
}

void BM_ReadPair(benchmark::State& state) {
  sl::SqliteStore store(g_dir / "read.db", StoreOptions(state));
  BareDb bare(g_dir / "bare-read.db", state.range(0) != 0);
  for (int i = 0; i < kKeys; ++i) {
    store.WriteInt(kKeyNames[i], i);
    bare.Write(kKeyNames[i], i);
  }
  RunPair(
      state, [&](int n) { benchmark::DoNotOptimize(store.ReadInt(kKeyNames[n % kKeys])); },
      [&](int n) { benchmark::DoNotOptimize(bare.Read(kKeyNames[n % kKeys])); });
}

// Median of nine repetitions. Wall time, since a flush is time spent waiting,
// not computing.
constexpr int kRepetitions = 9;
void Common(benchmark::internal::Benchmark* b) {
  b->Repetitions(kRepetitions)
      ->DisplayAggregatesOnly(true)
      ->MinTime(0.2)
      ->UseRealTime()
      ->Unit(benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK(BM_WritePair)->ArgName("durable")->Arg(0)->Arg(1)->Apply(Common);
BENCHMARK(BM_ReadPair)->ArgName("durable")->Arg(0)->Apply(Common);

// ---------------------------------------------------------------- summary

namespace {

struct PairResult {
  double profile_us = std::nan("");
  double bare_us = std::nan("");
  double ratio = std::nan("");
};

// Prints as the console reporter does and keeps each pair's median counters.
class CapturingReporter : public benchmark::ConsoleReporter {
 public:
  explicit CapturingReporter(OutputOptions options) : ConsoleReporter(options) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) {
        errors_.push_back(run.benchmark_name() + ": " + run.error_message);
        continue;
      }
      if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
      PairResult& result = results_[run.run_name.function_name + "/" + run.run_name.args];
      auto counter = [&](const char* name) {
        auto it = run.counters.find(name);
        return it == run.counters.end() ? std::nan("") : it->second.value;
      };
      result.profile_us = counter("profile_us");
      result.bare_us = counter("bare_us");
      result.ratio = counter("ratio");
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // NaNs when the benchmark did not run (filtered out).
  PairResult Result(const std::string& name) const {
    auto it = results_.find(name);
    return it == results_.end() ? PairResult{} : it->second;
  }
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  std::map<std::string, PairResult> results_;
  std::vector<std::string> errors_;
};

// A pair's ratio against its target, with both sides' times.
void Ratio(bench::Verdicts& v, const char* what, const PairResult& r, double target) {
  char detail[96];
  std::snprintf(detail, sizeof detail, "profile %.3f us, bare %.3f us; ", r.profile_us, r.bare_us);
  v.Check(what, r.ratio, target, detail);
}

void PrintSummary(const CapturingReporter& r) {
  bench::Verdicts v;
  v.width = 38;
  std::printf("\nProfile store summary (median of %d repetitions)\n", kRepetitions);
  Ratio(v, "ratio write/bare, synchronous=NORMAL", r.Result("BM_WritePair/durable:0"), 1.2);
  Ratio(v, "ratio write/bare, synchronous=FULL", r.Result("BM_WritePair/durable:1"), 1.2);
  Ratio(v, "ratio read/bare", r.Result("BM_ReadPair/durable:0"), 2);
  v.Close(r.errors());
}

}  // namespace

int main(int argc, char** argv) {
  sl::Installer in;
  sl::store::Install(in);
  // Interleaving the repetitions of the benchmarks spreads slow moments of the
  // disk over all of them; an explicit flag on the command line wins.
  std::vector<char*> args(argv, argv + argc);
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  bool has_flag = false;
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]).rfind("--benchmark_enable_random_interleaving", 0) == 0)
      has_flag = true;
  if (!has_flag) args.insert(args.begin() + 1, interleave);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  try {
    g_dir = MakeBenchDir();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "store_bench: %s\n", error.what());
    return 1;
  }
  CapturingReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                   : benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  PrintSummary(reporter);
  std::error_code ec;
  std::filesystem::remove_all(g_dir, ec);
  return 0;
}
