/*
 * Exposes the four show and hide methods as named operations that scene bindings can call.
 */
#include "platform/ui/visibility.h"

namespace sl {

SL_DEFINE_COMPONENT(Visibility, Behaviour) {
  b.Operation("Show", &Visibility::Show);
  b.Operation("Hide", &Visibility::Hide);
  b.Operation("SetShown", &Visibility::SetShown);
  b.Operation("Toggle", &Visibility::Toggle);
}

}  // namespace sl
