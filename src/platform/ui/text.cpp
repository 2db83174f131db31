/*
 * Registers Text as a Label, with its wrap flag as a named field.
 */
#include "platform/ui/text.h"

namespace sl {

SL_DEFINE_COMPONENT(Text, Label) {
  b.Field("wrap", &Text::wrap);
}

}  // namespace sl
