#pragma once
// The two sides of a ratio, measured in alternating turns inside one
// benchmark so that both meet the same machine: on a shared machine another
// process on the same core can double a frame's time for a second or more,
// which two benchmarks run one after the other would not share.

#include <chrono>
#include <type_traits>

namespace bench {

using Clock = std::chrono::steady_clock;

// The time of one side's turns and how many steps they took. A step is
// called with its index in the turn when it takes one.
struct Tally {
  double ns_total = 0;
  double count = 0;
  template <class F>
  void Turn(int n, F&& step) {
    const auto start = Clock::now();
    for (int i = 0; i < n; ++i) {
      if constexpr (std::is_invocable_v<F&, int>)
        step(i);
      else
        step();
    }
    ns_total += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    count += n;
  }
  double ns() const { return count ? ns_total / count : 0; }
  double us() const { return ns() / 1000; }
};

}  // namespace bench
