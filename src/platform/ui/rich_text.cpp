/*
 * Registers RichText as a Label, with its wrap flag as a named field.
 */
#include "platform/ui/rich_text.h"

namespace sl {

SL_DEFINE_COMPONENT(RichText, Label) {
  b.Field("wrap", &RichText::wrap);
}

}  // namespace sl
