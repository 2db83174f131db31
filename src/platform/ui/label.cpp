/*
 * Describes the text field once, under the name shared by the classes derived from Label.
 */
#include "platform/ui/label.h"

namespace sl {

SL_DEFINE_COMPONENT(Label, Behaviour) {
  b.Field("text", &Label::text);
}

}  // namespace sl
