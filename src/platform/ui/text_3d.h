#pragma once
// Text placed in the 3D world (a floating label, a number over an enemy).

#include "platform/ui/label.h"

namespace sl {

class Text3D : public Label {
  SL_COMPONENT(Text3D, Label)
};

}  // namespace sl
