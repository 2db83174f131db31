#pragma once
// What the three kinds of text share: the text shown. Each kind is its own
// class (Text, RichText, Text3D), found by its own type; Label finds any.

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace sl {

class Label : public Behaviour {
  SL_COMPONENT(Label, Behaviour)
  // UTF-8.
  std::string text;

 protected:
  Label() = default;
};

}  // namespace sl
