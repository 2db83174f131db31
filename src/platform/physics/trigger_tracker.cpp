/*
 * Compares a physics step's overlapping collider pairs with those remembered from the step before,
 * and turns the difference into enter, stay and exit calls. Step updates the pairs and lists the
 * events, Deliver takes an event to both sides, and Send walks the components of one side.
 * Handlers can remove colliders or components midway, so both lists hold Refs that are checked
 * again before use.
 */
#include "platform/physics/trigger_tracker.h"

#include <algorithm>

#include "platform/core/entity.h"
#include "platform/physics/collider.h"

namespace sl {
namespace {

bool Live(const Ref<Collider>& ref) {
  const Collider* c = ref.get();
  return c && c->inWorld() && c->alive() && !c->entity().destroyRequested();
}

}  // namespace

void TriggerTracker::Forget(const Collider& collider) {
  std::erase_if(pairs_, [&](const Pair& p) { return p.a == &collider || p.b == &collider; });
}

void TriggerTracker::Step(const Overlaps& overlaps) {
  for (Pair& p : pairs_) p.seen = false;
  // Pairs below old_count come from earlier steps, those above it are new in this one.
  const std::size_t old_count = pairs_.size();
  for (const auto& [a, b] : overlaps) {
    auto it = std::find_if(pairs_.begin(), pairs_.begin() + old_count, [&](const Pair& p) {
      // Order is ignored, so a pair now reported as (b, a) continues (a, b) instead of exiting and
      // entering again.
      return (p.a == a && p.b == b) || (p.a == b && p.b == a);
    });
    if (it != pairs_.begin() + old_count)
      it->seen = true;
    else
      pairs_.push_back(Pair{a, b, true});
  }
  // Built whole before any handler runs: handlers may disable, deactivate or
  // destroy colliders, which changes the pairs.
  events_.clear();
  for (std::size_t i = 0; i < old_count; ++i)
    if (!pairs_[i].seen) events_.push_back(Event{kExit, pairs_[i].a, pairs_[i].b});
  for (std::size_t i = old_count; i < pairs_.size(); ++i)
    events_.push_back(Event{kEnter, pairs_[i].a, pairs_[i].b});
  std::erase_if(pairs_, [](const Pair& p) { return !p.seen; });
  // New pairs get a stay in the same step as their enter. With P and Q remembered and Q and R
  // overlapping, the events are exit P, enter R, stay Q, stay R.
  for (const Pair& p : pairs_) events_.push_back(Event{kStay, p.a, p.b});

  // Delivery walks a local list that handlers cannot reach; swapping it back afterwards keeps its
  // capacity for the next step.
  std::vector<Event> events;
  events.swap(events_);
  for (const Event& e : events) Deliver(e);
  events.clear();
  events_.swap(events);
}

void TriggerTracker::Deliver(const Event& event) {
  if (!Live(event.a) || !Live(event.b)) return;
  Send(event.hook, *event.a.get(), *event.b.get(), event);
  // The first side's handlers may have taken either collider out of play.
  if (!Live(event.a) || !Live(event.b)) return;
  Send(event.hook, *event.b.get(), *event.a.get(), event);
}

void TriggerTracker::Send(Hook hook, Collider& to, Collider& other, const Event& event) {
  receivers_.clear();
  // Copied first, because a handler may change the component list being walked.
  for (const auto& c : to.entity().components()) receivers_.emplace_back(c.get());
  std::vector<Ref<Component>> receivers;
  receivers.swap(receivers_);
  for (const auto& ref : receivers) {
    // Every behaviour, enabled or not, while both colliders are still in play.
    if (!Live(event.a) || !Live(event.b)) break;
    Component* c = ref.get();
    if (!c || !c->alive()) continue;
    Behaviour* b = c->AsBehaviour();
    if (!b) continue;
    switch (hook) {
      case kEnter:
        b->OnTriggerEnter(other);
        break;
      case kStay:
        b->OnTriggerStay(other);
        break;
      case kExit:
        b->OnTriggerExit(other);
        break;
    }
  }
  receivers.clear();
  receivers_.swap(receivers);
}

}  // namespace sl
