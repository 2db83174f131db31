#pragma once
// The targets a benchmark program's summary checks, one line each, and the
// closing line that counts them.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

struct Verdicts {
  int met = 0, missed = 0, not_run = 0;
  int width = 48;  // of the label column

  // "label = value  (detail target <= limit)  met|MISSED"; "label: not run"
  // for a value that was not measured (NaN). `detail` ends in "; " or is empty.
  void Check(const char* what, double value, double limit, const std::string& detail = "") {
    if (std::isnan(value)) {
      ++not_run;
      std::printf("  %-*s: not run\n", width, what);
      return;
    }
    const bool ok = value <= limit;
    ++(ok ? met : missed);
    std::printf("  %-*s = %5.2f  (%starget <= %g)  %s\n", width, what, value, detail.c_str(), limit,
                ok ? "met" : "MISSED");
  }
  // The benchmarks' errors, then the counts.
  void Close(const std::vector<std::string>& errors) const {
    for (const auto& e : errors) std::printf("  ERROR %s\n", e.c_str());
    std::printf("  targets: %d met, %d missed, %d not run; %zu benchmark error(s)\n", met, missed,
                not_run, errors.size());
  }
};

}  // namespace bench
