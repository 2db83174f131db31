#pragma once
// What buttons, toggles and sliders share: the interactable flag and the
// pointer's press and release on the control, each with scene-bound
// operations (onPointerDown, onPointerUp) and code listeners.
//
// A press reaches a control that is interactable, enabled and active in the
// hierarchy. A release reaches one that is enabled and active even if it was
// made non-interactable meanwhile, so a hold always ends; a release that
// follows a press on the same control is also a click (a button clicks, a
// toggle flips) when the control is still interactable. Disabling or hiding
// the control forgets the press without a release.
//
// Scene-bound operations run first, then the listeners, in the order added.
// Listeners are code, not data: copies of an object do not carry them.

#include <functional>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/core/event_binding.h"
#include "platform/input/pointer_event.h"

namespace sl {

class Control : public Behaviour {
  SL_COMPONENT(Control, Behaviour)
  using PointerListener = std::function<void(const PointerEvent&)>;

  bool interactable = true;
  EventList onPointerDown;
  EventList onPointerUp;

  // Interactable, enabled and active in the hierarchy.
  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
  bool pressed() const { return pressed_; }

  // Return whether the control took the event.
  bool PointerDown(const PointerEvent& event = {});
  bool PointerUp(const PointerEvent& event = {});
  // A release after the finger left the control: the press ends, with its
  // release event, and nothing is clicked.
  bool PointerUpOutside(const PointerEvent& event = {});

  void AddPointerDownListener(PointerListener listener);
  void AddPointerUpListener(PointerListener listener);
  // Drops the code listeners of every event of the control; scene bindings stay.
  virtual void RemoveAllListeners();

  void OnDisable() override { pressed_ = false; }

 protected:
  Control() = default;
  // A release after a press on this control, while it is interactable.
  virtual void Clicked() {}

  // Calls a copy of the list, so a listener may add listeners.
  template <class F, class... Args>
  static void Notify(const std::vector<F>& listeners, const Args&... args) {
    const std::vector<F> calls = listeners;
    for (const F& f : calls) f(args...);
  }

 private:
  std::vector<PointerListener> down_listeners_;
  std::vector<PointerListener> up_listeners_;
  bool pressed_ = false;
};

}  // namespace sl
