#include "platform/ui/text.h"

namespace sl {

SL_DEFINE_COMPONENT(Text, Label) {}

}  // namespace sl
