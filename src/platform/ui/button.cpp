/*
 * Runs the click: a release that completes a press arrives through Clicked, code may call Click
 * directly, and both pass the same interactable check.
 */
#include "platform/ui/button.h"

namespace sl {

SL_DEFINE_COMPONENT(Button, Control) {
  b.Field("onClick", &Button::onClick);
  b.Operation("Click", &Button::Click);
}

bool Button::Click() {
  if (!IsInteractable()) return false;
  onClick.Invoke();
  Notify(click_listeners_);
  return true;
}

void Button::AddClickListener(ClickListener listener) {
  click_listeners_.push_back(std::move(listener));
}

void Button::RemoveAllListeners() {
  // The base clears the press and release listeners; the click list lives in this class, so it is
  // cleared here.
  Control::RemoveAllListeners();
  click_listeners_.clear();
}

}  // namespace sl
