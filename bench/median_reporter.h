#pragma once
// A console reporter that also keeps the median of each counter of each
// benchmark (run with repetitions), so a program can print its ratios and
// targets after the run.

#include <unistd.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

class MedianReporter : public benchmark::ConsoleReporter {
 public:
  // A custom display reporter does not see --benchmark_color; colour only a terminal.
  MedianReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      if (run.error_occurred) {
        errors_.push_back(name + ": " + run.error_message);
        failed_.insert(name);
        continue;
      }
      if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
      for (const auto& [counter, value] : run.counters) medians_[name][counter] = value.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // NaN when the benchmark did not run (filtered out, or failed its check).
  double Median(const std::string& name, const std::string& counter) const {
    auto b = medians_.find(name);
    if (b == medians_.end()) return std::nan("");
    auto c = b->second.find(counter);
    return c == b->second.end() ? std::nan("") : c->second;
  }
  const std::vector<std::string>& errors() const { return errors_; }
  bool Failed(const std::string& name) const { return failed_.count(name) != 0; }

 private:
  std::map<std::string, std::map<std::string, double>> medians_;
  std::vector<std::string> errors_;
  std::set<std::string> failed_;
};

// The whole main() of a benchmark program that prints a summary after the runs:
// exit status 1 when a benchmark reported an error.
inline int RunWithSummary(int argc, char** argv, void (*summary)(const MedianReporter&)) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  summary(reporter);
  return reporter.errors().empty() ? 0 : 1;
}
