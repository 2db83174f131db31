/*
 * Runs a delayed step as a sequence on its owner.
 */
#include "platform/fps/framework_timer.h"

#include <utility>

namespace sl {
namespace {
// The step is taken by value so the coroutine keeps it alive while waiting.
Sequence RunAfter(double seconds, std::function<void()> step) {
  co_await WaitSeconds{seconds};
  step();
}
}  // namespace

SequenceHandle FrameworkTimer::After(Behaviour& owner, double seconds, std::function<void()> step) {
  return owner.StartSequence(RunAfter(seconds, std::move(step)));
}

}  // namespace sl
