#pragma once
// Shows its object's children while a boolean field of a component elsewhere
// holds (or, with shownWhile false, while it does not): a scope's sight and
// zoom slider over the view while the player's input asks for zoom, however
// the zoom began or ended (its button, or a weapon change ending it). Looked
// at after the frame's scripts (LateUpdate), so a change shows in the frame
// it happens. A source, class or field that is not there, or a field that is
// not a boolean, hides the children.

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace sl {

class FlagVisibility : public Behaviour {
  SL_COMPONENT(FlagVisibility, Behaviour)
  Ref<Entity> source;     // the object holding the flag
  std::string component;  // its class, by name ("GamePlayerInput")
  std::string field;      // a boolean field of it ("isZoom")
  bool shownWhile = true;

  void LateUpdate() override;
  // Whether the children should show now.
  bool Shown() const;
};

}  // namespace sl
