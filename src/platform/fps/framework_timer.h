#pragma once
// The framework's timer: runs a step once after a delay in game time (it
// stands still at time scale 0). The step belongs to an owner behaviour and
// is dropped, unrun, when the owner's object is deactivated or destroyed.

#include <functional>

#include "platform/core/behaviour.h"

namespace sl {

struct FrameworkTimer {
  // Seconds [Limits: >= 0]; a step never runs inside this call, at the
  // earliest in the next frame. Stop it early with owner.StopSequence.
  static SequenceHandle After(Behaviour& owner, double seconds, std::function<void()> step);
};

}  // namespace sl
