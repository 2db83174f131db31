/*
 * Turns presses and releases into events and clicks. PointerDown sets the pressed flag, PointerUp
 * clears it and calls Clicked if it was set, and derived controls act by overriding that hook.
 */
#include "platform/ui/control.h"

namespace sl {

SL_DEFINE_COMPONENT(Control, Behaviour) {
  b.Field("interactable", &Control::interactable);
  b.Field("onPointerDown", &Control::onPointerDown);
  b.Field("onPointerUp", &Control::onPointerUp);
}

bool Control::PointerDown(const PointerEvent& event) {
  if (!IsInteractable()) return false;
  // Set before the callbacks, so they already see the control as pressed.
  pressed_ = true;
  onPointerDown.Invoke();
  Notify(down_listeners_, event);
  return true;
}

bool Control::PointerUp(const PointerEvent& event) {
  if (!isActiveAndEnabled()) return false;
  // Remembered first because the flag is cleared before the callbacks run; they see the control
  // released, and the click test still knows of the press.
  const bool was_pressed = pressed_;
  pressed_ = false;
  onPointerUp.Invoke();
  Notify(up_listeners_, event);
  // A listener may have hidden or disabled the control.
  if (was_pressed && IsInteractable()) Clicked();
  return true;
}

bool Control::PointerUpOutside(const PointerEvent& event) {
  if (!isActiveAndEnabled()) return false;
  // With the press forgotten first, PointerUp still sends the release but finds nothing to click.
  pressed_ = false;
  return PointerUp(event);
}

void Control::AddPointerDownListener(PointerListener listener) {
  down_listeners_.push_back(std::move(listener));
}

void Control::AddPointerUpListener(PointerListener listener) {
  up_listeners_.push_back(std::move(listener));
}

void Control::RemoveAllListeners() {
  down_listeners_.clear();
  up_listeners_.clear();
}

}  // namespace sl
