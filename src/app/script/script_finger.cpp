/*
 * Turns a script's gestures into pointer events on the engine's input and runs the frames that
 * take them in. The gestures check nothing themselves: callers first use the checks, which throw
 * StepFailure, and then make the gesture. Whether the pointer is held is asked of the input system
 * and not stored here, so a finger made for one step sees a press made by an earlier step.
 */
#include "app/script/script_finger.h"

#include <algorithm>

#include "app/script/script_error.h"
#include "app/script/step_context.h"
#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "platform/ui/ui_pointer.h"

namespace sl::app {
namespace {

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

}  // namespace

ScriptFinger::ScriptFinger(StepContext& context)
    : context_(context),
      input_(InputSystem::Of(context.engine())),
      pointer_(UiPointer::Of(context.engine())) {}

std::string ScriptFinger::PointText(glm::vec2 at) {
  return "(" + Value(static_cast<double>(at.x)).ToText() + ", " +
         Value(static_cast<double>(at.y)).ToText() + ")";
}

std::string ScriptFinger::ScreenText() const {
  return "the " + std::to_string(input_.screenWidth()) + " x " +
         std::to_string(input_.screenHeight()) + " screen";
}

void ScriptFinger::CheckOnScreen(glm::vec2 at, const std::string& cannot) const {
  if (pointer_.layout().screen().Contains(at)) return;
  throw StepFailure(cannot + ": it is off " + ScreenText());
}

// The pointer can be held with no pressed object; the message then leaves out the part in
// brackets.
void ScriptFinger::CheckFree(const std::string& cannot) const {
  if (!held()) return;
  const Entity* on = input_.pressedObject();
  throw StepFailure(cannot + ": the pointer is already held" +
                    (on ? " (pressed on " + Quoted(on->Path()) + ")" : std::string()));
}

bool ScriptFinger::held() const {
  return input_.pointerHeld();
}

glm::vec2 ScriptFinger::CentreOf(const Entity& object) const {
  return pointer_.layout().RectOf(object).centre();
}

// The tests go from the object itself to what surrounds it, so the message names the first cause.
// The picked entity is compared by address, so even a child of the object counts as being over it
// if the pick returns that child.
glm::vec2 ScriptFinger::AimAt(const Entity& object, const std::string& cannot) const {
  const ScreenRect rect = pointer_.layout().RectOf(object);
  if (rect.empty()) throw StepFailure(cannot + ": its rectangle " + rect.ToText() + " has no size");
  const glm::vec2 centre = rect.centre();
  if (!pointer_.layout().screen().Contains(centre))
    throw StepFailure(cannot + ": the centre of its rectangle, " + PointText(centre) + ", is off " +
                      ScreenText());
  const Entity* top = pointer_.Pick(centre);
  if (top == &object) return centre;
  throw StepFailure(cannot + ": " +
                    (top ? Quoted(top->Path()) + " is over it"
                         : std::string("nothing takes the "
                                       "pointer")) +
                    " at " + PointText(centre));
}

void ScriptFinger::Press(glm::vec2 at) {
  input_.PointerDown(at);
  context_.RunFrames(1);
}

void ScriptFinger::Release(glm::vec2 at) {
  input_.PointerUp(at);
  context_.RunFrames(1);
}

void ScriptFinger::Tap(glm::vec2 at) {
  input_.PointerDown(at);
  input_.PointerUp(at);
  context_.RunFrames(1);
}

void ScriptFinger::Drag(glm::vec2 from, glm::vec2 by, double seconds) {
  Press(from);
  // At least one move, so a drag of zero seconds still travels and the division below never has a
  // zero divisor.
  const std::uint64_t moves = std::max<std::uint64_t>(1, context_.FramesFor(seconds));
  for (std::uint64_t i = 1; i <= moves; ++i) {
    // Each position is worked out afresh from `from`, so rounding does not add up. With 4 moves
    // and `by` (40, 0) the offsets are 10, 20, 30 and 40; the last share is exactly 1, so the
    // pointer is already at the end when it is released.
    const float share = static_cast<float>(i) / static_cast<float>(moves);
    input_.PointerMove(from + by * share);
    context_.RunFrames(1);
  }
  Release(from + by);
}

}  // namespace sl::app
