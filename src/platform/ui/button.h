#pragma once
// A push button: a click runs its scene-bound operations (onClick), then its
// code listeners.

#include <functional>
#include <vector>

#include "platform/ui/control.h"

namespace sl {

class Button : public Control {
  SL_COMPONENT(Button, Control)
  using ClickListener = std::function<void()>;

  EventList onClick;

  // Does nothing unless the button is interactable, enabled and active in the
  // hierarchy. Returns whether it clicked.
  bool Click();
  void AddClickListener(ClickListener listener);
  void RemoveAllListeners() override;

 protected:
  void Clicked() override { Click(); }

 private:
  std::vector<ClickListener> click_listeners_;
};

}  // namespace sl
