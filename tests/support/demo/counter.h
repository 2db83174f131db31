#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/core/class_info.h"

namespace sl::demo {

// Demo: a number that operations, a delayed call and a message change.
class Counter : public Behaviour {
  SL_COMPONENT(Counter, Behaviour)

  // The delayed call TickLater schedules.
  static constexpr OpName kTick{"Tick"};
  // The message Hit answers, with one real.
  static constexpr OpName kHit{"Hit"};

  int count = 0;
  int step = 1;  // what each Tick adds

  // Adding saturates: past the largest or smallest int, the count stays there.
  void Add(int amount);
  void Reset() { count = 0; }
  void Tick();
  // Ticks once after `delay` seconds of game time.
  void TickLater(float delay) { ScheduleCall(kTick, delay); }
  // Adds the hit's amount, rounded to the nearest whole number; a hit that is
  // not a number changes nothing.
  void Hit(float amount);
};

}  // namespace sl::demo
