#pragma once
// Operations scheduled by name after a delay of game time. Due calls run in
// due-time order, then in the order they were scheduled; a call never runs in
// the frame it was scheduled in. A call whose behaviour was destroyed is dropped.

#include <cstdint>
#include <vector>

#include "platform/core/ref.h"

namespace sl {

class Component;
struct OperationInfo;

class DelayedCalls {
 public:
  void Schedule(Component& target, const OperationInfo& op, double due, std::uint64_t frame);
  void Cancel(const Component& target, const OperationInfo* op);  // null: every call
  bool IsScheduled(const Component& target, const OperationInfo* op) const;
  // Runs the calls due at `now`, skipping those made in `frame`.
  void RunDue(double now, std::uint64_t frame);
  std::size_t pending() const { return heap_.size(); }

 private:
  struct Call {
    double due;
    std::uint64_t order;
    std::uint64_t frame;
    Ref<Component> target;
    const OperationInfo* op;
    bool cancelled;
  };
  static bool Later(const Call& a, const Call& b) {
    return a.due > b.due || (a.due == b.due && a.order > b.order);
  }
  std::vector<Call> heap_;
  std::vector<Call> deferred_;
  std::uint64_t order_ = 0;
};

}  // namespace sl
