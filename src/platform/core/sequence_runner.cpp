/*
 * Runs sequences as slots in a table, moving each between running and waiting. Start runs a
 * sequence to its first wait; the Arm functions then record a Waiter in the frame list, the
 * physics list or a timed queue, and the matching Resume function hands it back to Resume, which
 * steps the coroutine and frees the slot once it ends. Slots are reused, so a Waiter or handle
 * counts only while its generation matches the slot's. Resumed code may arm waits and start
 * sequences, so lists and heap must be consistent before each step.
 */
#include "platform/core/sequence_runner.h"

#include <algorithm>

#include "platform/core/behaviour.h"

namespace sl {
namespace {
// Game time is a running sum of frame steps, so a wait of exactly n frames can
// come out a hair short; this keeps "at or past" true for it.
constexpr double kTimeSlack = 1e-9;
}  // namespace

// The ring's size is 0 or a power of two (8, 16, ...), which lets a mask do the wrapping. A full
// ring is unrolled as it grows: with 8 entries and head 5, entries 5, 6, 7, 0 to 4 move to 0 to 7,
// head becomes 0 and the new one lands at 8.
void SequenceRunner::TimerQueue::push(const Timed& t) {
  if (size == ring.size()) {
    std::vector<Timed> bigger(ring.empty() ? 8 : ring.size() * 2);
    for (std::size_t i = 0; i < size; ++i) bigger[i] = ring[(head + i) & (ring.size() - 1)];
    ring.swap(bigger);
    head = 0;
  }
  ring[(head + size) & (ring.size() - 1)] = t;
  ++size;
}

SequenceRunner::SequenceRunner() = default;

// Destroying the root is enough: a nested sequence being awaited is held in the frame of the one
// awaiting it and goes with it.
SequenceRunner::~SequenceRunner() {
  for (auto& s : slots_)
    if (s.in_use && s.root) s.root.destroy();
}

SequenceHandle SequenceRunner::Start(Behaviour& owner, Sequence sequence) {
  if (!sequence.valid()) return {};
  std::uint32_t id;
  if (!free_slots_.empty()) {
    id = free_slots_.back();
    free_slots_.pop_back();
  } else {
    id = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[id];
  s.root = sequence.release();
  s.leaf = s.root;
  s.owner = &owner;
  s.in_use = true;
  s.stop_requested = false;
  s.root.promise().runner = this;
  s.root.promise().slot = id;
  owner.sequences_.push_back(id);
  ++live_;
  // Taken before the first step: a sequence that ends within it frees its slot and raises the
  // generation, so the handle returned is already stale and Stop ignores it.
  SequenceHandle handle{id, s.generation};
  // A started sequence runs at once up to its first wait.
  Resume(Waiter{id, s.generation, frame_});
  return handle;
}

void SequenceRunner::Stop(SequenceHandle handle) {
  if (!handle || handle.slot >= slots_.size()) return;
  Slot& s = slots_[handle.slot];
  if (!s.in_use || s.generation != handle.generation) return;
  // A coroutine may be destroyed only while suspended, so a running one is just marked. The Arm
  // functions then queue nothing for it, and Resume frees it when the step returns.
  if (s.running) {
    // It is stopping itself (or an operation it called is): finish the current
    // step, then end at its next wait.
    s.stop_requested = true;
    return;
  }
  // The waiter stays in its list or queue; Resume drops it later because Free has raised the
  // generation.
  Free(handle.slot);
}

void SequenceRunner::StopAll(Behaviour& owner) {
  // A copy, since Free removes ids from the owner's list while this loop runs.
  auto ids = owner.sequences_;
  for (auto id : ids) Stop(SequenceHandle{id, slots_[id].generation});
}

void SequenceRunner::Free(std::uint32_t id) {
  Slot& s = slots_[id];
  if (s.root) s.root.destroy();
  s.root = {};
  s.leaf = {};
  if (s.owner) {
    auto& list = s.owner->sequences_;
    auto it = std::find(list.begin(), list.end(), id);
    if (it != list.end()) {
      *it = list.back();
      list.pop_back();
    }
  }
  s.owner = nullptr;
  s.in_use = false;
  s.running = false;
  // Skips 0 on wrap-around, as generation 0 means "no sequence".
  if (++s.generation == 0) s.generation = 1;
  free_slots_.push_back(id);
  --live_;
}

void SequenceRunner::Resume(const Waiter& w) {
  Slot* s = &slots_[w.slot];
  if (!s->in_use || s->generation != w.generation) return;  // stopped meanwhile
  s->running = true;
  // The leaf is the innermost coroutine that last waited; in a nested sequence it is not the root.
  s->leaf.resume();
  s = &slots_[w.slot];  // the sequence may have started others and grown the table
  s->running = false;
  if (s->root.done()) {
    // The exception lives in the coroutine's promise, so it is copied out before Free destroys the
    // frame.
    auto error = s->root.promise().exception;
    Free(w.slot);
    if (error) std::rethrow_exception(error);
  } else if (s->stop_requested) {
    Free(w.slot);
  }
}

void SequenceRunner::Park(Slot& s, std::coroutine_handle<> leaf) {
  s.leaf = leaf;
}

std::uint32_t SequenceRunner::QueueFor(Slot& s, double seconds) {
  // The cached queue may have been emptied and reused for another duration since, so its own
  // duration and in_use flag are checked too.
  if (s.last_duration == seconds && s.last_queue < queues_.size()) {
    auto& q = queues_[s.last_queue];
    if (q.in_use && q.duration == seconds) return s.last_queue;
  }
  std::uint32_t id;
  auto it = queue_by_duration_.find(seconds);
  if (it != queue_by_duration_.end()) {
    id = it->second;
  } else {
    if (!free_queues_.empty()) {
      id = free_queues_.back();
      free_queues_.pop_back();
    } else {
      id = static_cast<std::uint32_t>(queues_.size());
      queues_.emplace_back();
    }
    auto& q = queues_[id];
    q.duration = seconds;
    q.in_use = true;
    q.head = q.size = 0;
    q.heap_pos = -1;
    queue_by_duration_.emplace(seconds, id);
  }
  s.last_duration = seconds;
  s.last_queue = id;
  return id;
}

void SequenceRunner::ArmTimed(std::uint32_t slot, std::coroutine_handle<> leaf, double seconds) {
  Slot& s = slots_[slot];
  if (s.stop_requested) return;
  if (seconds < 0) seconds = 0;
  Park(s, leaf);
  std::uint32_t q = QueueFor(s, seconds);
  auto& queue = queues_[q];
  // Waits in one queue share a duration, so while the clock never runs back they fall due in the
  // order they were armed: 0.5 s waits armed at 1.0 and 1.2 are due at 1.5 and 1.7. The front is
  // thus the earliest.
  queue.push(Timed{now_ + seconds, order_++, Waiter{slot, s.generation, frame_}});
  // Pushing at the back leaves the front unchanged, so a queue already in the heap keeps its
  // place.
  if (queue.heap_pos < 0) HeapInsert(q);
}

void SequenceRunner::ArmFrame(std::uint32_t slot, std::coroutine_handle<> leaf) {
  Slot& s = slots_[slot];
  if (s.stop_requested) return;
  Park(s, leaf);
  frame_waiters_.push_back(Waiter{slot, s.generation, frame_});
}

void SequenceRunner::ArmPhysics(std::uint32_t slot, std::coroutine_handle<> leaf) {
  Slot& s = slots_[slot];
  if (s.stop_requested) return;
  Park(s, leaf);
  physics_waiters_.push_back(Waiter{slot, s.generation, frame_});
}

void SequenceRunner::ResumeFrameWaiters() {
  if (frame_waiters_.empty()) return;
  // The swap lets resumed sequences arm their next wait in frame_waiters_ without touching the
  // list being walked.
  frame_batch_.swap(frame_waiters_);
  for (const auto& w : frame_batch_) {
    if (w.frame == frame_)
      frame_waiters_.push_back(w);  // armed this frame: its frame is the next one
    else
      Resume(w);
  }
  frame_batch_.clear();
}

// Waiters are not checked for their frame here: one armed during a physics step resumes after the
// next step, even if that falls in the same frame.
void SequenceRunner::ResumePhysicsWaiters() {
  if (physics_waiters_.empty()) return;
  physics_batch_.swap(physics_waiters_);
  for (const auto& w : physics_batch_) Resume(w);
  physics_batch_.clear();
}

void SequenceRunner::ResumeDueWaits() {
  while (!heap_.empty()) {
    std::uint32_t q = heap_[0];
    auto& queue = queues_[q];
    const Timed due = queue.front();
    if (due.due > now_ + kTimeSlack) break;
    if (due.who.frame == frame_) {
      // Armed in this very frame (a wait of 0): never resumes before the next.
      HeapRemove(q);
      // Everything behind this entry was armed no earlier, so the whole queue can sit out the rest
      // of the pass.
      deferred_.push_back(q);
      continue;
    }
    // The entry is popped and the heap put right before Resume, because the resumed code may arm a
    // new duration, grow queues_ and leave `queue` dangling. `due` is a copy for the same reason.
    queue.pop();
    if (queue.size == 0) {
      HeapRemove(q);
      queue.in_use = false;
      queue_by_duration_.erase(queue.duration);
      free_queues_.push_back(q);
    } else {
      HeapDown(static_cast<std::size_t>(queue.heap_pos));
    }
    Resume(due.who);
  }
  // Arming into a set-aside queue puts it back in the heap, and the loop may set it aside again,
  // so an id can appear here twice. The heap_pos test keeps it from being inserted twice.
  for (auto q : deferred_)
    if (queues_[q].in_use && queues_[q].size && queues_[q].heap_pos < 0) HeapInsert(q);
  deferred_.clear();
}

// Equal due times go by arming order: a 1 s wait armed at 0 resumes before a 0.5 s wait armed at
// 0.5. Both queues must hold an entry, so an empty queue never stays in the heap.
bool SequenceRunner::QueueBefore(std::uint32_t a, std::uint32_t b) const {
  const Timed& x = queues_[a].front();
  const Timed& y = queues_[b].front();
  return x.due < y.due || (x.due == y.due && x.order < y.order);
}

void SequenceRunner::HeapUp(std::size_t i) {
  while (i > 0) {
    std::size_t parent = (i - 1) / 2;
    if (!QueueBefore(heap_[i], heap_[parent])) break;
    std::swap(heap_[i], heap_[parent]);
    queues_[heap_[i]].heap_pos = static_cast<std::int32_t>(i);
    queues_[heap_[parent]].heap_pos = static_cast<std::int32_t>(parent);
    i = parent;
  }
}

void SequenceRunner::HeapDown(std::size_t i) {
  for (;;) {
    std::size_t l = 2 * i + 1, r = l + 1, best = i;
    if (l < heap_.size() && QueueBefore(heap_[l], heap_[best])) best = l;
    if (r < heap_.size() && QueueBefore(heap_[r], heap_[best])) best = r;
    if (best == i) return;
    std::swap(heap_[i], heap_[best]);
    queues_[heap_[i]].heap_pos = static_cast<std::int32_t>(i);
    queues_[heap_[best]].heap_pos = static_cast<std::int32_t>(best);
    i = best;
  }
}

void SequenceRunner::HeapInsert(std::uint32_t q) {
  heap_.push_back(q);
  queues_[q].heap_pos = static_cast<std::int32_t>(heap_.size() - 1);
  HeapUp(heap_.size() - 1);
}

// The last queue fills the gap. It may belong above or below that place, so both directions are
// tried, and at most one moves anything.
void SequenceRunner::HeapRemove(std::uint32_t q) {
  std::size_t i = static_cast<std::size_t>(queues_[q].heap_pos);
  queues_[q].heap_pos = -1;
  std::uint32_t last = heap_.back();
  heap_.pop_back();
  if (i == heap_.size()) return;
  heap_[i] = last;
  queues_[last].heap_pos = static_cast<std::int32_t>(i);
  HeapDown(i);
  HeapUp(i);
}

}  // namespace sl
