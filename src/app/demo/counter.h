#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/core/class_info.h"

namespace sl::app {

// Demo: a number that operations, a delayed call and a message change.
class Counter : public Behaviour {
  SL_COMPONENT(Counter, Behaviour)

  // The delayed call TickLater schedules.
  static constexpr OpName kTick{"Tick"};
  // The message Hit answers, with one real.
  static constexpr OpName kHit{"Hit"};

  int count = 0;
  int step = 1;  // what each Tick adds

  void Add(int amount) { count += amount; }
  void Reset() { count = 0; }
  void Tick() { count += step; }
  // Ticks once after `delay` seconds of game time.
  void TickLater(float delay) { ScheduleCall(kTick, delay); }
  // Adds the hit's amount, rounded to the nearest whole number.
  void Hit(float amount);
};

}  // namespace sl::app
