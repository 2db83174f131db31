#pragma once
// Which collider pairs overlap at a trigger, from one physics step to the
// next, and the enter, stay and exit events that follow (see PhysicsWorld).

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/ref.h"

namespace sl {

class Collider;
class Component;

class TriggerTracker {
 public:
  // (trigger, other) pairs overlapping in this step, each unordered pair once.
  using Overlaps = std::vector<std::pair<Collider*, Collider*>>;

  // Takes this step's overlaps and delivers its events.
  void Step(const Overlaps& overlaps);
  // `collider` left the world: its pairs end with no exit.
  void Forget(const Collider& collider);
  std::size_t pairCount() const { return pairs_.size(); }

 private:
  struct Pair {
    Collider* a;  // the trigger
    Collider* b;
    bool seen;
  };
  enum Hook { kEnter, kStay, kExit };
  struct Event {
    Hook hook;
    Ref<Collider> a, b;
  };
  void Deliver(const Event& event);
  void Send(Hook hook, Collider& to, Collider& other, const Event& event);

  std::vector<Pair> pairs_;  // in creation order
  std::vector<Event> events_;
  std::vector<Ref<Component>> receivers_;
};

}  // namespace sl
