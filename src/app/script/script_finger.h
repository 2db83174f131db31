#pragma once
// The automation script's finger on the screen. Every gesture is fed to the
// engine's input between frames and taken in at the next frame's input step,
// where the UI's pointer lands it on what is under it: the same path a
// desktop build's mouse and touch take. Each gesture runs the frames it
// needs. Positions are pixels, origin at the bottom-left corner, y up.

#include <string>

#include <glm/vec2.hpp>

namespace sl {
class Entity;
class InputSystem;
class UiPointer;
}  // namespace sl

namespace sl::app {

class StepContext;

class ScriptFinger {
 public:
  explicit ScriptFinger(StepContext& context);

  // "(12, 30)"
  static std::string PointText(glm::vec2 at);
  // Fails the step with "CANNOT: it is off the W x H screen".
  void CheckOnScreen(glm::vec2 at, const std::string& cannot) const;
  // Fails the step with "CANNOT: the pointer is already held ..." while held.
  void CheckFree(const std::string& cannot) const;
  bool held() const;

  // The centre of the object's rectangle, where a finger aims at it. Fails
  // the step (each line starting with `cannot`) when the rectangle has no
  // size, its centre is off the screen, or another target is over it there.
  glm::vec2 AimAt(const Entity& object, const std::string& cannot) const;
  // Where the object's rectangle centre is, unchecked.
  glm::vec2 CentreOf(const Entity& object) const;

  // One frame each.
  void Press(glm::vec2 at);
  void Release(glm::vec2 at);
  // Pressed and released in the same frame.
  void Tap(glm::vec2 at);
  // Pressed at `from` (one frame), moved by equal shares to `from + by` over
  // the frames of `seconds` (at least one), released there (one frame).
  void Drag(glm::vec2 from, glm::vec2 by, double seconds);

 private:
  std::string ScreenText() const;

  StepContext& context_;
  InputSystem& input_;
  UiPointer& pointer_;
};

}  // namespace sl::app
