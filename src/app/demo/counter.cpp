/*
 * Makes the counter's two fields and five operations known by name; Tick and Hit take theirs from
 * the header's constants.
 */
#include "app/demo/counter.h"

#include <cmath>

namespace sl::app {

SL_DEFINE_COMPONENT(Counter, Behaviour) {
  b.Field("count", &Counter::count);
  b.Field("step", &Counter::step);
  b.Operation("Add", &Counter::Add);
  b.Operation("Reset", &Counter::Reset);
  b.Operation(Counter::kTick.name.data(), &Counter::Tick);
  b.Operation("TickLater", &Counter::TickLater);
  b.Operation(Counter::kHit.name.data(), &Counter::Hit);
}

// Halves round away from zero: 2.5 adds 3, -2.5 takes 3 away.
void Counter::Hit(float amount) {
  count += static_cast<int>(std::lround(amount));
}

}  // namespace sl::app
