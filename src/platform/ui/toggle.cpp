/*
 * Keeps an on/off state and announces its changes through SetIsOn, which Click also uses.
 */
#include "platform/ui/toggle.h"

namespace sl {

SL_DEFINE_COMPONENT(Toggle, Control) {
  b.Property("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify);
  b.Field("onValueChanged", &Toggle::onValueChanged);
  b.Operation("SetIsOn", &Toggle::SetIsOn);
  b.Operation("Click", &Toggle::Click);
}

void Toggle::SetIsOn(bool on) {
  if (on == is_on_) return;
  // Stored before anyone is told, so a listener that reads isOn() sees the new state.
  is_on_ = on;
  onValueChanged.Invoke(Value(on));
  Notify(listeners_, on);
}

bool Toggle::Click() {
  if (!IsInteractable()) return false;
  SetIsOn(!is_on_);
  return true;
}

void Toggle::AddValueChangedListener(ValueListener listener) {
  listeners_.push_back(std::move(listener));
}

void Toggle::RemoveAllListeners() {
  Control::RemoveAllListeners();
  listeners_.clear();
}

}  // namespace sl
