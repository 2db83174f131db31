#pragma once
// The UI's side of the primary pointer, one per Engine: the input's picker,
// which finds the pointer target under a screen position, and its edge
// listener, which hands presses and releases to the target's control. Made
// on first use (Of) by whatever feeds the pointer: the desktop's event pump,
// the automation script's pointer steps; from then on a press fed without an
// object lands on what is under it.
//
// - Pointer targets are objects active in the hierarchy that hold an enabled
//   Control (interactable or not: a greyed-out button still takes the finger,
//   and does nothing with it) or an enabled behaviour that takes drags (a
//   touch-look area). Labels and images do not stop the pointer.
// - The topmost target is the one drawn last: the open scene's root objects
//   in order, then the objects kept across loads; children over their parent,
//   later siblings over earlier ones. Each target covers its rectangle
//   (ScreenLayout; an object without a UiRect covers its parent's, so a root
//   without one covers the whole screen).
// - A press goes to the first enabled control of the pressed object
//   (Control::PointerDown), its drags to the object's behaviours (the input's
//   rule). The release goes to the control the press reached, wherever the
//   finger is lifted (so a held fire button always lets go); it is a click
//   only when the control is still the topmost target under the finger.

#include <glm/vec2.hpp>

#include "platform/core/engine.h"
#include "platform/core/ref.h"
#include "platform/input/input_system.h"
#include "platform/ui/control.h"
#include "platform/ui/screen_layout.h"

namespace sl {

class UiPointer : public EngineModule {
 public:
  // Installs the picker and the edge listener on the engine's input.
  static UiPointer& Of(Engine& engine);

  // The topmost pointer target under `position`; null for none.
  Entity* Pick(glm::vec2 position) const;
  // Whether the pointer can land on `object` (see above), wherever it is.
  static bool IsTarget(const Entity& object);
  ScreenLayout layout() const { return ScreenLayout::Of(*engine_); }
  // The control the held pointer's press reached; null when none.
  Control* pressedControl() const { return pressed_.get(); }

 private:
  void Install(Engine& engine);
  void Edge(InputSystem::Edge edge, const PointerEvent& event);

  Engine* engine_ = nullptr;
  Ref<Control> pressed_;
};

}  // namespace sl
