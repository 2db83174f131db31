#pragma once
// An on/off switch. A change of its state runs the scene-bound operations of
// onValueChanged with the new state as the event's value, then the code
// listeners; setting the state it already has changes nothing and tells no
// one. Scene files and copies set the state silently.

#include <functional>
#include <vector>

#include "platform/ui/control.h"

namespace sl {

class Toggle : public Control {
  SL_COMPONENT(Toggle, Control)
  using ValueListener = std::function<void(bool)>;

  EventList onValueChanged;

  bool isOn() const { return is_on_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { is_on_ = on; }
  // A press: flips the state, unless the toggle is not interactable, enabled
  // and active in the hierarchy. Returns whether it flipped.
  bool Click();

  void AddValueChangedListener(ValueListener listener);
  void RemoveAllListeners() override;

 protected:
  void Clicked() override { Click(); }

 private:
  bool is_on_ = true;
  std::vector<ValueListener> listeners_;
};

}  // namespace sl
