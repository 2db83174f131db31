#pragma once
// Timed sequences: C++20 coroutines that wait in game time between steps.
//
//   Sequence Blink() {
//     co_await WaitSeconds(0.5);   // scaled game time; stands still at time scale 0
//     co_await NextFrame();
//     co_await NextPhysicsStep();
//     co_await OtherSequence();    // runs a nested sequence to its end
//   }
//
// A sequence does nothing until a behaviour starts it (Behaviour::StartSequence),
// which runs it up to its first wait and makes the behaviour its owner.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace sl {

class SequenceRunner;

class [[nodiscard]] Sequence {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }

    std::coroutine_handle<> continuation;  // the sequence awaiting this one
    SequenceRunner* runner = nullptr;
    std::uint32_t slot = 0;
    std::exception_ptr exception;
  };

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() {
    if (handle_) handle_.destroy();
  }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle release() { return std::exchange(handle_, {}); }

  // Awaiting a sequence runs it inside the awaiting one, under the same owner.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume();

 private:
  Handle handle_;
};

struct WaitSeconds {
  // A constructor rather than an aggregate, so that `WaitSeconds(x)` with a
  // float or an int reads the same on every compiler (aggregates take
  // parentheses only from clang 16 on).
  constexpr explicit WaitSeconds(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

struct NextPhysicsStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

// Names a running sequence so its owner can stop it.
struct SequenceHandle {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;  // 0: no sequence
  explicit operator bool() const { return generation != 0; }
};

}  // namespace sl
