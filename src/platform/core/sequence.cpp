/*
 * Passes control between nested sequences and hands waiting ones to their runner.
 */
#include "platform/core/sequence.h"

#include "platform/core/engine.h"
#include "platform/core/sequence_runner.h"

namespace sl {

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
  if (auto next = h.promise().continuation) return next;
  // With no parent waiting, control goes back to whoever resumed the sequence.
  return std::noop_coroutine();
}

std::coroutine_handle<> Sequence::await_suspend(Handle parent) noexcept {
  auto& child = handle_.promise();
  child.continuation = parent;
  // Sharing the parent's runner and slot lets a wait inside the child arm that slot with the
  // child's own handle.
  child.runner = parent.promise().runner;
  child.slot = parent.promise().slot;
  return handle_;
}

void Sequence::await_resume() {
  // A child's exception surfaces in the parent, at its co_await.
  if (handle_ && handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
}

void WaitSeconds::await_suspend(Sequence::Handle h) const {
  h.promise().runner->ArmTimed(h.promise().slot, h, seconds);
}

void NextFrame::await_suspend(Sequence::Handle h) const {
  h.promise().runner->ArmFrame(h.promise().slot, h);
}

void NextPhysicsStep::await_suspend(Sequence::Handle h) const {
  h.promise().runner->ArmPhysics(h.promise().slot, h);
}

}  // namespace sl
