/*
 * Registers the blinker's fields and runs the endless sequence that switches its target.
 */
#include "support/demo/blinker.h"

#include "platform/core/entity.h"

namespace sl::demo {

SL_DEFINE_COMPONENT(Blinker, Behaviour) {
  b.Field("target", &Blinker::target);
  b.Field("interval", &Blinker::interval).AtLeast(0);
  b.Field("blinks", &Blinker::blinks);
}

Sequence Blinker::Blink() {
  for (;;) {
    co_await WaitSeconds(interval);
    // The target is resolved after each wait because it may have been destroyed meanwhile; the
    // round is counted either way.
    if (Entity* e = target.get()) e->SetActive(!e->activeSelf());
    ++blinks;
  }
}

}  // namespace sl::demo
