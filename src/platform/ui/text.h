#pragma once
// A plain text label on the user interface; the text is shown as written.
// With `wrap` it breaks into lines to fit its rectangle (text_fit.h); without,
// it stays on the lines it was written on and is drawn smaller to fit.

#include "platform/ui/label.h"

namespace sl {

class Text : public Label {
  SL_COMPONENT(Text, Label)
  bool wrap = false;
};

}  // namespace sl
