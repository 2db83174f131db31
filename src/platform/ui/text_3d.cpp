#include "platform/ui/text_3d.h"

namespace sl {

SL_DEFINE_COMPONENT(Text3D, Label) {}

}  // namespace sl
