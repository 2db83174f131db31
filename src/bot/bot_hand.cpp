/*
 * Turns the bot's presses into pointer input at the centre of a control's rectangle, and its view
 * turns into drag events given straight to the touch-look control. Tap and Hold refuse while the
 * pointer is down or CanPress fails; a Hold keeps its place and control until Release.
 */
#include "bot/bot_hand.h"

#include "platform/core/engine.h"
#include "platform/fps/touch_look.h"
#include "platform/input/input_system.h"
#include "platform/input/pointer_event.h"
#include "platform/ui/control.h"
#include "platform/ui/ui_pointer.h"

namespace bot {

BotHand::BotHand(sl::Engine& engine)
    : engine_(engine), input_(sl::InputSystem::Of(engine)), pointer_(sl::UiPointer::Of(engine)) {}

bool BotHand::CanPress(const sl::Control& control) const {
  if (!control.IsInteractable()) return false;
  const sl::ScreenRect rect = pointer_.layout().RectOf(control.entity());
  if (rect.empty()) return false;
  const glm::vec2 centre = rect.centre();
  if (!pointer_.layout().screen().Contains(centre)) return false;
  // Another entity drawn over the centre refuses the press, even where the control's edges are
  // uncovered.
  return pointer_.Pick(centre) == &control.entity();
}

bool BotHand::Tap(const sl::Control& control) {
  if (holding_ || input_.pointerHeld() || !CanPress(control)) return false;
  const glm::vec2 at = pointer_.layout().RectOf(control.entity()).centre();
  input_.PointerDown(at);
  input_.PointerUp(at);
  return true;
}

bool BotHand::Hold(const sl::Control& control) {
  if (holding_ || input_.pointerHeld() || !CanPress(control)) return false;
  held_at_ = pointer_.layout().RectOf(control.entity()).centre();
  input_.PointerDown(held_at_);
  held_ = sl::Ref<sl::Control>(const_cast<sl::Control*>(&control));
  holding_ = true;
  return true;
}

void BotHand::Release() {
  if (!holding_) return;
  // Lifts at the stored point, so the control may have moved or gone since the press.
  input_.PointerUp(held_at_);
  holding_ = false;
  held_ = nullptr;
}

bool BotHand::Holds(const sl::Control& control) const {
  return holding_ && held_.get() == &control;
}

sl::TouchLook* BotHand::look() const {
  // The cached control is searched for again once it is gone or disabled, as after a scene change.
  if (!look_ || !look_->isActiveAndEnabled()) look_ = engine_.FindObjectOfType<sl::TouchLook>();
  return look_.get();
}

void BotHand::Look(glm::vec2 pixels) {
  sl::TouchLook* area = look();
  if (!area || (pixels.x == 0 && pixels.y == 0)) return;
  // Built by hand and not fed through input_, so the view can turn while the pointer holds a
  // button.
  sl::PointerEvent event;
  event.pressPosition = pointer_.layout().RectOf(area->entity()).centre();
  event.position = event.pressPosition + pixels;
  event.delta = pixels;
  event.pressed = &area->entity();
  area->OnDrag(event);
}

}  // namespace bot
