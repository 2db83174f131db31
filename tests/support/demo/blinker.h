#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/core/ref.h"

namespace sl::demo {

// Demo: a timed sequence switches `target` (a child, typically) off and on
// again, every `interval` seconds of game time, while the blinker runs.
class Blinker : public Behaviour {
  SL_COMPONENT(Blinker, Behaviour)

  Ref<Entity> target;
  float interval = 0.5f;  // seconds of game time between switches
  int blinks = 0;         // switches made so far

  void OnEnable() override { StartSequence(Blink()); }
  // Disabling alone would leave the sequence running; a blinker that is
  // enabled again must not blink twice as fast.
  void OnDisable() override { StopAllSequences(); }

 private:
  Sequence Blink();
};

}  // namespace sl::demo
