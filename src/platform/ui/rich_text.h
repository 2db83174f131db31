#pragma once
// A rich-text label on the user interface. The text keeps its markup tags (<color=...>, <b>) as
// given; only drawing reads them. With `wrap` it breaks into lines to fit its rectangle, as a
// Text does.

#include "platform/ui/label.h"

namespace sl {

class RichText : public Label {
  SL_COMPONENT(RichText, Label)
  bool wrap = false;
};

}  // namespace sl
