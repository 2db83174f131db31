#pragma once
// The primary pointer (mouse or first touch) and the screen, one per Engine.
//
// Input is fed from outside the frame: headless by tests and the automation
// script (PointerDown / PointerMove / PointerUp), on the desktop by the
// window's event pump. What is fed between two frames is taken in at the input
// stage of the next frame (after the first runs, before physics), so every hook
// of one frame sees the same pointer state, and the edges (pressed, released)
// and the movement last exactly one frame.
//
// While the pointer is held after a press on an object, each frame delivers a
// drag (Behaviour::OnDrag) to every behaviour of that object, enabled or not,
// as long as the object is active in the hierarchy (the same reach as a
// message; behaviours that care test their own enabled flag). A press names
// its object, or the picker finds the object under it (the UI installs one:
// the topmost control or drag area under the pointer); without either it hits
// nothing. Each press and each release is also told, as it is taken in, to
// the edge listener (the UI's, which hands them to its controls).

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/engine.h"
#include "platform/core/ref.h"
#include "platform/input/pointer_event.h"

namespace sl {

class InputSystem : public EngineModule {
 public:
  // The axis names game code reads (Axis): pointer movement, scaled.
  static constexpr std::string_view kPointerX = "Mouse X";
  static constexpr std::string_view kPointerY = "Mouse Y";
  static constexpr int kDefaultWidth = 1920;
  static constexpr int kDefaultHeight = 1080;
  // Axis units per pixel of pointer movement.
  static constexpr float kDefaultAxisScale = 0.1f;

  // Finds the object under a screen position; null for none.
  using Picker = std::function<Entity*(glm::vec2 position)>;
  enum class Edge { kPressed, kReleased };
  // Told of a press once its object is known (event.pressed, null for none),
  // and of a release before the press is forgotten (event.pressed is the
  // object the press began on). event.delta is the frame's movement so far.
  using EdgeListener = std::function<void(Edge edge, const PointerEvent& event)>;

  // The engine's input, made on first use.
  static InputSystem& Of(Engine& engine) { return engine.Module<InputSystem>(); }
  static InputSystem& Get() { return Of(Engine::Get()); }

  // --- feeding (between frames) ---
  // A press at `position` on `target`; with no target the picker, if any,
  // finds one when the press is taken in. A press while held moves the pointer.
  void PointerDown(glm::vec2 position, Entity* target = nullptr);
  // Movement counts towards the frame's delta and axes; a press does not (a
  // touch begins where it lands).
  void PointerMove(glm::vec2 position);
  void PointerUp(glm::vec2 position);
  void SetPicker(Picker picker) { picker_ = std::move(picker); }
  void SetEdgeListener(EdgeListener listener) { edge_listener_ = std::move(listener); }
  // Pixels. Throws std::invalid_argument unless both are > 0.
  void SetScreenSize(int width, int height);
  // [Limits: any real; 0 silences the axes]
  void SetAxisScale(float scale) { axis_scale_ = scale; }

  // --- reading (the state of the frame being run, or of the last one) ---
  bool pointerPressed() const { return pressed_; }    // went down this frame
  bool pointerReleased() const { return released_; }  // went up this frame
  bool pointerHeld() const { return held_; }
  // Pixels; the screen's centre until the pointer is first placed.
  glm::vec2 pointerPosition() const;
  glm::vec2 pointerDelta() const { return delta_; }  // pixels this frame
  // "Mouse X" / "Mouse Y": this frame's movement × the axis scale. Throws
  // std::invalid_argument for another name.
  float Axis(std::string_view name) const;
  int touchCount() const { return held_ ? 1 : 0; }
  // The object the held pointer was pressed on; null when none or released.
  Entity* pressedObject() const { return target_.get(); }
  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }
  float axisScale() const { return axis_scale_; }

  // The input stage.
  void RunStage(double dt) override;

 private:
  enum class Kind { kDown, kMove, kUp };
  struct Fed {
    Kind kind;
    glm::vec2 position;
    Ref<Entity> target;
  };
  void MoveTo(glm::vec2 position);
  void DeliverDrag();
  void TellEdge(Edge edge);

  std::vector<Fed> fed_;
  Picker picker_;
  EdgeListener edge_listener_;
  int width_ = kDefaultWidth;
  int height_ = kDefaultHeight;
  float axis_scale_ = kDefaultAxisScale;

  std::optional<glm::vec2> position_;
  glm::vec2 delta_{0, 0};
  glm::vec2 press_position_{0, 0};
  bool pressed_ = false;
  bool released_ = false;
  bool held_ = false;
  Ref<Entity> target_;
};

}  // namespace sl
