#include "support/demo/counter.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace sl::demo {

namespace {

int Saturated(double sum) {
  return static_cast<int>(
      std::clamp(sum, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

}  // namespace

SL_DEFINE_COMPONENT(Counter, Behaviour) {
  b.Field("count", &Counter::count);
  b.Field("step", &Counter::step);
  b.Operation("Add", &Counter::Add);
  b.Operation("Reset", &Counter::Reset);
  b.Operation(Counter::kTick.name.data(), &Counter::Tick);
  b.Operation("TickLater", &Counter::TickLater);
  b.Operation(Counter::kHit.name.data(), &Counter::Hit);
}

// A double holds the sum of two ints exactly, and a huge hit is clamped before
// it becomes an int.
void Counter::Add(int amount) {
  count = Saturated(static_cast<double>(count) + amount);
}

void Counter::Tick() {
  Add(step);
}

void Counter::Hit(float amount) {
  if (std::isnan(amount)) return;
  count = Saturated(static_cast<double>(count) + std::round(static_cast<double>(amount)));
}

}  // namespace sl::demo
