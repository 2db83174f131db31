#pragma once
// The desktop's controls: the window's mouse, touch, keyboard and game
// controller turned into what a finger on the phone's HUD does.
//
// - Touch, and the mouse while the pointer is free, are the engine's one
//   pointer: fed to its input and landed on the topmost control by the UI,
//   the path the automation script's finger takes. A drag on the look area
//   turns the view.
// - While a level is being played (a look area in the scene, time running,
//   no pause panel, weapon panel, end screen, dialog or loading screen over
//   it) the pointer is captured: the mouse turns the view through the look
//   area's own drag, the left button holds the HUD's fire button (hidden in
//   automatic fire, so it does nothing then) and the right one taps zoom.
// - Each key and controller button presses the HUD control a finger would,
//   by its path below the level's canvas (PathOf), so it calls the very operations
//   bound to that control, and does nothing while the control is hidden or
//   locked: R reload, G grenade, C crouch, Space jump (held), 1 and 2 the
//   slots, Q and E or the wheel the previous and next weapon, Esc pause and
//   resume. F3 switches the level HUD's frame-rate readout, as its setting
//   does (game::DisplaySettings), and stores it.
// - W A S D and the left stick walk the player, along the view's heading,
//   stopped by solid colliders; the right stick turns the view; the
//   gyroscope turns it as the GyroAim setting says (while zoomed, always or
//   never).
//
// It holds no window: events come in as WindowEvent values, so it runs and is
// tested headless.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/core/ref.h"
#include "platform/desktop/desktop_window.h"
#include "platform/input/gyro_aim.h"

namespace sl {
class Control;
class Engine;
class TouchLook;
}  // namespace sl

namespace sl::app {

class DesktopControls {
 public:
  // The HUD controls the shortcuts press, by what they do.
  enum class Hud {
    kFire,
    kZoom,
    kReload,
    kGrenade,
    kCrouch,
    kJump,
    kSlot1,
    kSlot2,
    kNextWeapon,
    kPreviousWeapon,
    kPause,
    kResume,
  };
  // The canvas of a level's HUD, by its tag, and the path of a control below it.
  static constexpr std::string_view kCanvasTag = "MainCanvas";
  static std::string_view PathOf(Hud control);

  static constexpr float kMouseLookScale = 0.5f;  // look-area pixels per mouse pixel
  static constexpr float kStickTurnRate = 150;    // degrees per second at full tilt
  static constexpr float kStickDeadZone = 0.2f;
  static constexpr float kTriggerPressed = 0.5f;

  DesktopControls(Engine& engine, GyroAim gyro = {});

  // One event from the window, between frames.
  void Handle(const WindowEvent& event);
  // Before each frame of `seconds`: walking, the stick's and the gyroscope's
  // turn, and the capture following the game's state.
  void BeforeFrame(double seconds);

  // A level is being played: the pointer is captured for mouse look.
  bool Playing() const;
  bool captured() const { return captured_; }
  GyroAim& gyro() { return gyro_; }

  // Presses (and with `release`, lets go of) a HUD control, as a finger on
  // it would. False when the control is missing, hidden or not interactable.
  bool Press(Hud control);
  bool Release(Hud control);
  bool Tap(Hud control);

 private:
  TouchLook* LookArea() const;
  bool Zoomed() const;
  void TurnView(glm::vec2 degrees);
  void Walk(glm::vec2 axes);
  void SetCaptured(bool captured);
  void Key(int key, bool down);
  void ControllerButton(int button, bool down);
  void Trigger(int axis, float value);
  void Pointer(const WindowEvent& event);
  void Pause();

  Engine& engine_;
  GyroAim gyro_;
  bool captured_ = false;
  // WASD held, as walking axes (x right, y forward).
  int keys_right_ = 0, keys_left_ = 0, keys_forward_ = 0, keys_back_ = 0;
  glm::vec2 left_stick_{0, 0};
  glm::vec2 walked_{0, 0};  // the walk stick as the keys and the stick last set it
  glm::vec2 right_stick_{0, 0};
  bool trigger_down_[2] = {false, false};  // left (zoom), right (fire)
  // The finger the pointer follows (touch: its id; the mouse: -1).
  std::optional<int> finger_;
  std::map<Hud, Ref<Control>> held_;
};

}  // namespace sl::app
