#pragma once
// Runs the timed sequences of every behaviour. Waits of game time sit in
// per-duration FIFO queues (a sequence waking every 0.1 s re-arms at the back
// of the 0.1 s queue, O(1)), and a small heap orders the queues by their
// earliest due time, so a frame with nothing due costs the same whatever the
// number of waiting sequences, and a wake allocates nothing once warm.

#include <coroutine>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/sequence.h"

namespace sl {

class Behaviour;

class SequenceRunner {
 public:
  SequenceRunner();
  ~SequenceRunner();
  SequenceRunner(const SequenceRunner&) = delete;
  SequenceRunner& operator=(const SequenceRunner&) = delete;

  // Game time and frame number of the frame being run.
  void SetClock(double game_time, std::uint64_t frame) {
    now_ = game_time;
    frame_ = frame;
  }

  SequenceHandle Start(Behaviour& owner, Sequence sequence);
  void Stop(SequenceHandle handle);
  void StopAll(Behaviour& owner);

  void ArmTimed(std::uint32_t slot, std::coroutine_handle<> leaf, double seconds);
  void ArmFrame(std::uint32_t slot, std::coroutine_handle<> leaf);
  void ArmPhysics(std::uint32_t slot, std::coroutine_handle<> leaf);

  // Frame step 5: sequences waiting one frame, then those whose wait is over.
  void ResumeFrameWaiters();
  void ResumeDueWaits();
  // After each physics step.
  void ResumePhysicsWaiters();

  std::size_t live() const { return live_; }

 private:
  struct Slot {
    Sequence::Handle root;
    std::coroutine_handle<> leaf;
    Behaviour* owner = nullptr;
    std::uint32_t generation = 1;
    bool in_use = false;
    bool running = false;
    bool stop_requested = false;
    double last_duration = -1;  // cache of the queue last armed
    std::uint32_t last_queue = 0;
  };
  struct Waiter {
    std::uint32_t slot;
    std::uint32_t generation;
    std::uint64_t frame;
  };
  struct Timed {
    double due;
    std::uint64_t order;
    Waiter who;
  };
  // A ring buffer that only grows, so steady re-arming never allocates.
  struct TimerQueue {
    double duration = 0;
    std::vector<Timed> ring;
    std::size_t head = 0, size = 0;
    std::int32_t heap_pos = -1;
    bool in_use = false;
    const Timed& front() const { return ring[head]; }
    void push(const Timed& t);
    void pop() {
      head = (head + 1) & (ring.size() - 1);
      --size;
    }
  };

  void Resume(const Waiter& w);
  void Free(std::uint32_t slot);
  std::uint32_t QueueFor(Slot& s, double seconds);
  bool QueueBefore(std::uint32_t a, std::uint32_t b) const;
  void HeapUp(std::size_t i);
  void HeapDown(std::size_t i);
  void HeapInsert(std::uint32_t q);
  void HeapRemove(std::uint32_t q);
  void Park(Slot& s, std::coroutine_handle<> leaf);

  double now_ = 0;
  std::uint64_t frame_ = 0;
  std::uint64_t order_ = 0;
  std::size_t live_ = 0;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_slots_;
  std::vector<TimerQueue> queues_;
  std::vector<std::uint32_t> free_queues_;
  std::unordered_map<double, std::uint32_t> queue_by_duration_;
  std::vector<std::uint32_t> heap_;  // queue ids, earliest head first
  std::vector<std::uint32_t> deferred_;
  std::vector<Waiter> frame_waiters_, frame_batch_;
  std::vector<Waiter> physics_waiters_, physics_batch_;
};

}  // namespace sl
