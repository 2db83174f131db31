/*
 * Keeps scheduled calls in a binary heap with the earliest due call in front, and runs those that
 * have come due. Cancelling only flags a call; RunDue discards it when it reaches the front.
 */
#include "platform/core/delayed_calls.h"

#include <algorithm>

#include "platform/core/class_info.h"
#include "platform/core/component.h"

namespace sl {
namespace {
constexpr double kTimeSlack = 1e-9;  // see SequenceRunner: game time is a running sum
}

void DelayedCalls::Schedule(Component& target, const OperationInfo& op, double due,
                            std::uint64_t frame) {
  heap_.push_back(Call{due, order_++, frame, Ref<Component>(&target), &op, false});
  std::push_heap(heap_.begin(), heap_.end(), Later);
}

void DelayedCalls::Cancel(const Component& target, const OperationInfo* op) {
  for (auto& c : heap_)
    if (c.target.get() == &target && (!op || c.op == op)) c.cancelled = true;
}

bool DelayedCalls::IsScheduled(const Component& target, const OperationInfo* op) const {
  for (const auto& c : heap_)
    if (!c.cancelled && c.target.get() == &target && (!op || c.op == op)) return true;
  return false;
}

void DelayedCalls::RunDue(double now, std::uint64_t frame) {
  while (!heap_.empty() && heap_.front().due <= now + kTimeSlack) {
    std::pop_heap(heap_.begin(), heap_.end(), Later);
    // Taken off the heap before it is invoked, because the operation may schedule calls and so
    // change heap_.
    Call call = std::move(heap_.back());
    heap_.pop_back();
    if (call.cancelled) continue;
    // Set aside rather than pushed back at once: it is still due, so it would return to the front
    // and the loop would never end.
    if (call.frame == frame) {
      deferred_.push_back(std::move(call));
      continue;
    }
    Component* target = call.target.get();
    if (!target || !target->alive()) continue;
    call.op->invoke(*target, {});
  }
  for (auto& c : deferred_) {
    heap_.push_back(std::move(c));
    std::push_heap(heap_.begin(), heap_.end(), Later);
  }
  deferred_.clear();
}

}  // namespace sl
