#pragma once
// A plain text label on the user interface; the text is shown as written.

#include "platform/ui/label.h"

namespace sl {

class Text : public Label {
  SL_COMPONENT(Text, Label)
};

}  // namespace sl
