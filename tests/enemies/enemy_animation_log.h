#pragma once
// A body's animation events as they reach it, with the moment of each on a
// clock the test keeps: the operations the enemies' controllers fire.

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace game::testing {

class AnimationEventLog : public sl::Behaviour {
  SL_COMPONENT(AnimationEventLog, sl::Behaviour)
  struct Seen {
    std::string operation;
    double at;
  };

  const double* clock = nullptr;  // the test's seconds, read as an event arrives
  std::vector<Seen> seen;

  void ShootEvent() { Note("ShootEvent"); }
  void StartDissolving() { Note("StartDissolving"); }

 private:
  void Note(const char* operation) { seen.push_back({operation, clock ? *clock : 0}); }
};

}  // namespace game::testing
