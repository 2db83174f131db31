#pragma once
// A rich-text label on the user interface. The text keeps its markup tags (<color=...>, <b>) as
// given; only drawing reads them.

#include "platform/ui/label.h"

namespace sl {

class RichText : public Label {
  SL_COMPONENT(RichText, Label)
};

}  // namespace sl
