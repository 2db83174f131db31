#pragma once
// The bot's hands on the screen. One finger is the engine's pointer: it taps
// and holds the HUD's and the menu's controls where they are drawn, fed to
// the input between frames as a desktop mouse or a touch is, and the UI's
// pointer lands each press on whatever is topmost there, so the bot never
// presses what a finger could not. The other finger rests on the look area:
// the touch-look control's drag turns the view, as a second touch would
// while the first holds the fire button (the engine's input has one pointer).

#include <glm/vec2.hpp>

#include "platform/core/ref.h"

namespace sl {
class Control;
class Engine;
class Entity;
class InputSystem;
class TouchLook;
class UiPointer;
}  // namespace sl

namespace bot {

class BotHand {
 public:
  explicit BotHand(sl::Engine& engine);

  // Whether a finger can press the control now: interactable, enabled, active
  // in the hierarchy, and the topmost target at the centre of its rectangle.
  bool CanPress(const sl::Control& control) const;
  // A press and a release at the control's centre, taken in by the next
  // frame: a click. False (nothing fed) when it cannot be pressed or the
  // pointer is held.
  bool Tap(const sl::Control& control);
  // A press that stays down until Release. False as for Tap.
  bool Hold(const sl::Control& control);
  // Lifts the held pointer where it was pressed; nothing when none is held.
  void Release();
  bool holding() const { return holding_; }
  // Whether the held press is on this control.
  bool Holds(const sl::Control& control) const;

  // The look finger: a drag of `pixels` on the touch-look area this frame.
  // Nothing when the scene has no enabled touch-look control.
  void Look(glm::vec2 pixels);
  // The open scene's touch-look control, if any.
  sl::TouchLook* look() const;

 private:
  sl::Engine& engine_;
  sl::InputSystem& input_;
  sl::UiPointer& pointer_;
  bool holding_ = false;
  glm::vec2 held_at_{0, 0};
  sl::Ref<sl::Control> held_;
  mutable sl::Ref<sl::TouchLook> look_;
};

}  // namespace bot
