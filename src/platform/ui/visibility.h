#pragma once
// Lets scene bindings show and hide the object it sits on (a pause panel, a
// dialog): a binding can only call a component's operations, and showing an
// object is the object's own business.

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace sl {

class Visibility : public Behaviour {
  SL_COMPONENT(Visibility, Behaviour)
  void Show() { entity().SetActive(true); }
  void Hide() { entity().SetActive(false); }
  void SetShown(bool shown) { entity().SetActive(shown); }
  void Toggle() { entity().SetActive(!entity().activeSelf()); }
};

}  // namespace sl
