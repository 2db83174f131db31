/*
 * Turns window events into presses of HUD controls, turns of the view and walking axes. Handle
 * routes each event as it comes: buttons, keys and triggers mostly go through Press, Release and
 * Tap to a control found by its path, while walking keys, sticks and gyroscope samples are only
 * stored. BeforeFrame then brings the capture up to date and, during play, applies that stored
 * state once per frame. Two pieces of shared state tie this together: captured_ decides whether
 * the mouse plays the level or drives the UI pointer, and held_ pairs each accepted Press with its
 * Release.
 */
#include "app/desktop_controls.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "frontend/display_settings.h"
#include "platform/core/engine.h"
#include "platform/fps/first_person_camera.h"
#include "platform/fps/player_events.h"
#include "platform/fps/player_input.h"
#include "platform/fps/touch_look.h"
#include "platform/input/input_system.h"
#include "platform/ui/control.h"
#include "platform/ui/ui_pointer.h"

namespace sl::app {
namespace {

// What stands between the player and the level: while any is shown, the
// pointer is free to press it. Paths below the canvas of each tag.
constexpr std::pair<std::string_view, std::string_view> kOverPlay[] = {
    {"MainCanvas", "PausePanel"},         {"MainCanvas", "WeaponPanel"},
    {"MainCanvas", "MissionComplete"},    {"MainCanvas", "MissionFailed"},
    {"MainCanvas", "AddMoney"},           {"MainCanvas", "Loading"},
    {"CustomCanvas", "Panel/LoopDialog"}, {"CustomCanvas", "Panel/RewardDialog"},
};

// The object at `path` below the canvas tagged `tag`, wherever the canvas
// sits (a level template's is under the template's root).
Entity* Below(Engine& engine, std::string_view tag, std::string_view path) {
  // Looked up afresh on each call, so no entity pointer is kept across a change of level.
  Entity* canvas = engine.FindWithTag(tag);
  return canvas ? canvas->FindChild(path) : nullptr;
}

// Maps a stick axis to its useful travel, keeping the sign. With a dead zone of 0.2, 0.1 gives 0,
// 0.6 gives (0.6 - 0.2) / 0.8 = 0.5 and -0.6 gives -0.5, so motion starts from zero at the edge
// instead of jumping to 0.2. The dead zone must be below 1, or the division breaks.
float Live(float axis, float dead_zone) {
  if (std::abs(axis) < dead_zone) return 0;
  // Rescaled so the stick's travel past the dead zone spans 0..1.
  return std::copysign((std::abs(axis) - dead_zone) / (1 - dead_zone), axis);
}

}  // namespace

std::string_view DesktopControls::PathOf(Hud control) {
  switch (control) {
    case Hud::kFire:
      return "HUD/Fire";
    case Hud::kZoom:
      return "HUD/Zoom";
    case Hud::kReload:
      return "HUD/Reload";
    case Hud::kGrenade:
      return "Grenade";
    case Hud::kCrouch:
      return "HUD/Crouch";
    case Hud::kJump:
      return "HUD/Jump";
    case Hud::kSlot1:
      return "HUD/Weapon1";
    case Hud::kSlot2:
      return "HUD/Weapon2";
    case Hud::kNextWeapon:
      return "HUD/NextWeapon";
    case Hud::kPreviousWeapon:
      return "HUD/PreviousWeapon";
    case Hud::kPause:
      return "HUD/Pause";
    case Hud::kResume:
      return "PausePanel/Resume";
  }
  return "";
}

DesktopControls::DesktopControls(Engine& engine, GyroAim gyro) : engine_(engine), gyro_(gyro) {}

// Sends the control a pointer-down at the centre of its laid-out rectangle. Only an accepted press
// is recorded in held_, so a refused one leaves nothing for Release to undo.
bool DesktopControls::Press(Hud control) {
  Entity* e = Below(engine_, kCanvasTag, PathOf(control));
  Control* c = e ? e->GetComponent<Control>() : nullptr;
  if (!c || !c->IsInteractable()) return false;
  PointerEvent event;
  event.position = event.pressPosition = UiPointer::Of(engine_).layout().RectOf(*e).centre();
  event.pressed = e;
  if (!c->PointerDown(event)) return false;
  // Held as a Ref because the control may be destroyed before the key or button comes up; Release
  // tests it for null.
  held_[control] = Ref<Control>(c);
  return true;
}

// Lets go only of what Press recorded, so a key coming up after a refused press does nothing.
// Unlike Press it doesn't ask whether the control is interactable: one that was hidden or locked
// while held still gets its pointer-up.
bool DesktopControls::Release(Hud control) {
  auto it = held_.find(control);
  if (it == held_.end()) return false;
  Control* c = it->second.get();
  // The entry goes before the null test, so a control that has been destroyed leaves no stale
  // record. The pointer was copied out first, as erasing invalidates the iterator.
  held_.erase(it);
  if (!c) return false;
  PointerEvent event;
  event.position = event.pressPosition =
      UiPointer::Of(engine_).layout().RectOf(c->entity()).centre();
  event.pressed = &c->entity();
  return c->PointerUp(event);
}

// Down and up happen within this one call, with no frame between them. A refused press skips the
// release and gives false.
bool DesktopControls::Tap(Hud control) {
  return Press(control) && Release(control);
}

TouchLook* DesktopControls::LookArea() const {
  for (TouchLook* look : engine_.FindObjectsOfType<TouchLook>())
    if (look->isActiveAndEnabled()) return look;
  return nullptr;
}

// A panel that is missing from the scene counts as not shown, and a missing local player doesn't
// stop play; only a player who is present and dead does.
bool DesktopControls::Playing() const {
  if (!LookArea() || !(engine_.time().timeScale > 0)) return false;
  for (const auto& [tag, path] : kOverPlay)
    if (const Entity* e = Below(engine_, tag, path); e && e->activeInHierarchy()) return false;
  if (const PlayerEvents* player = PlayerEvents::Local(); player && player->dead.active())
    return false;
  return true;
}

bool DesktopControls::Zoomed() const {
  const PlayerEvents* player = PlayerEvents::Local();
  return player && player->zoom.active();
}

// Adds to the camera's angles, x being pitch and y yaw. Pitch is held within the look area's own
// limits: at 80 degrees with a maximum of 85, a turn of 15 stops at 85. Yaw is not limited here.
void DesktopControls::TurnView(glm::vec2 degrees) {
  TouchLook* look = LookArea();
  if (!look || !look->camera || (degrees.x == 0 && degrees.y == 0)) return;
  glm::vec2 angles = look->camera->eulerAngles();
  angles.x = std::clamp(angles.x + degrees.x, look->minPitch, look->maxPitch);
  angles.y += degrees.y;
  look->camera->SetEulerAngles(angles);
}

// Axes longer than 1 are shortened to 1, so W and D together, (1, 1), become about (0.71, 0.71)
// and a diagonal is no faster. A half-tilted stick keeps its smaller length.
void DesktopControls::Walk(glm::vec2 axes) {
  // The keys and the stick lean on the player's own walk stick, as a HUD
  // stick would; the input component walks the body, stopped by walls. Only
  // a change is written, so a stick set by anything else is left alone while
  // the keys rest.
  if (glm::length(axes) > 1) axes = glm::normalize(axes);
  if (axes == walked_) return;
  Entity* player = engine_.FindWithTag("Player");
  PlayerInput* input = player ? player->GetComponent<PlayerInput>() : nullptr;
  if (!input) return;
  input->move = axes;
  // Remembered only once it has been written: if the player or its input was missing, the next
  // frame tries again.
  walked_ = axes;
}

// Does its work only on a change. Handle sends mouse events down a different path once captured_
// flips, so a button pressed before the change would have its release go the other way and never
// reach what it was holding.
void DesktopControls::SetCaptured(bool captured) {
  if (captured == captured_) return;
  captured_ = captured;
  // What the captured mouse held is let go of, as is a finger on a control
  // that the capture hides.
  Release(Hud::kFire);
  if (captured && finger_) {
    InputSystem& input = InputSystem::Of(engine_);
    input.PointerUp(input.pointerPosition());
    finger_.reset();
  }
}

// Resume is tried first, and Pause is pressed only if that tap is refused, so one key serves both
// ways without a paused flag kept here.
void DesktopControls::Pause() {
  if (!Tap(Hud::kResume)) Tap(Hud::kPause);
}

// The first switch takes the keys whose release matters, walking and jump. Walking keys are
// recorded whether or not a level is being played, so one let go during a pause doesn't go on
// walking the player afterwards.
void DesktopControls::Key(int key, bool down) {
  switch (key) {
    case SDLK_w:
      keys_forward_ = down;
      return;
    case SDLK_s:
      keys_back_ = down;
      return;
    case SDLK_a:
      keys_left_ = down;
      return;
    case SDLK_d:
      keys_right_ = down;
      return;
    case SDLK_SPACE:
      if (down)
        Press(Hud::kJump);
      else
        Release(Hud::kJump);
      return;
    default:
      break;
  }
  // The remaining keys act once, on the way down; without this test each would act again on
  // release.
  if (!down) return;
  switch (key) {
    case SDLK_r:
      Tap(Hud::kReload);
      break;
    case SDLK_g:
      Tap(Hud::kGrenade);
      break;
    case SDLK_c:
      Tap(Hud::kCrouch);
      break;
    case SDLK_1:
      Tap(Hud::kSlot1);
      break;
    case SDLK_2:
      Tap(Hud::kSlot2);
      break;
    case SDLK_q:
      Tap(Hud::kPreviousWeapon);
      break;
    case SDLK_e:
      Tap(Hud::kNextWeapon);
      break;
    case SDLK_ESCAPE:
      Pause();
      break;
    case SDLK_F3:
      game::DisplaySettings::ToggleFrameRate();
      break;
    default:
      break;
  }
}

// Split as in Key: jump follows the button down and up, and the others act on the press alone.
void DesktopControls::ControllerButton(int button, bool down) {
  if (button == SDL_CONTROLLER_BUTTON_A) {
    if (down)
      Press(Hud::kJump);
    else
      Release(Hud::kJump);
    return;
  }
  if (!down) return;
  switch (button) {
    case SDL_CONTROLLER_BUTTON_B:
      Tap(Hud::kCrouch);
      break;
    case SDL_CONTROLLER_BUTTON_X:
      Tap(Hud::kReload);
      break;
    case SDL_CONTROLLER_BUTTON_Y:
      Tap(Hud::kGrenade);
      break;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      Tap(Hud::kPreviousWeapon);
      break;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      Tap(Hud::kNextWeapon);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      Tap(Hud::kSlot1);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      Tap(Hud::kSlot2);
      break;
    case SDL_CONTROLLER_BUTTON_START:
      Pause();
      break;
    default:
      break;
  }
}

void DesktopControls::Trigger(int axis, float value) {
  const int i = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? 0 : 1;
  const bool down = value >= kTriggerPressed;
  if (down == trigger_down_[i]) return;
  trigger_down_[i] = down;
  if (i == 0) {
    if (down) Tap(Hud::kZoom);
  } else if (down) {
    Press(Hud::kFire);
  } else {
    Release(Hud::kFire);
  }
}

void DesktopControls::Pointer(const WindowEvent& event) {
  InputSystem& input = InputSystem::Of(engine_);
  UiPointer::Of(engine_);  // presses land on what is under them
  const int finger = event.touch ? event.key : -1;
  switch (event.kind) {
    case WindowEvent::Kind::kPointerDown:
      // One pointer: a second finger, or another button, is not it.
      if (finger_ || (!event.touch && event.key != SDL_BUTTON_LEFT)) return;
      finger_ = finger;
      input.PointerDown(event.position);
      return;
    case WindowEvent::Kind::kPointerMove:
      if (finger_ && *finger_ == finger) input.PointerMove(event.position);
      return;
    case WindowEvent::Kind::kPointerUp:
      // Lifting a finger that isn't the followed one must not end the followed one's press.
      if (!finger_ || *finger_ != finger) return;
      finger_.reset();
      input.PointerUp(event.position);
      return;
    default:
      return;
  }
}

void DesktopControls::Handle(const WindowEvent& event) {
  using Kind = WindowEvent::Kind;
  switch (event.kind) {
    case Kind::kResized:
      // An empty size is dropped, so the input system keeps the last usable one.
      if (event.position.x > 0 && event.position.y > 0)
        InputSystem::Of(engine_).SetScreenSize(static_cast<int>(event.position.x),
                                               static_cast<int>(event.position.y));
      return;
    case Kind::kPointerDown:
    case Kind::kPointerUp:
      // Touch falls through to Pointer even while the mouse is captured, so fingers can still work
      // the HUD during play.
      if (captured_ && !event.touch) {
        const bool down = event.kind == Kind::kPointerDown;
        if (event.key == SDL_BUTTON_LEFT) {
          if (down)
            Press(Hud::kFire);
          else
            Release(Hud::kFire);
        } else if (event.key == SDL_BUTTON_RIGHT && down) {
          Tap(Hud::kZoom);
        }
        return;
      }
      Pointer(event);
      return;
    case Kind::kPointerMove:
      if (captured_ && !event.touch) {
        if (TouchLook* look = LookArea()) {
          PointerEvent drag;
          drag.delta = event.motion * kMouseLookScale;
          look->OnDrag(drag);
        }
        return;
      }
      Pointer(event);
      return;
    case Kind::kKeyDown:
    case Kind::kKeyUp:
      Key(event.key, event.kind == Kind::kKeyDown);
      return;
    case Kind::kWheel:
      // One tap per event, however far the wheel turned.
      if (event.wheel > 0) Tap(Hud::kNextWeapon);
      if (event.wheel < 0) Tap(Hud::kPreviousWeapon);
      return;
    case Kind::kControllerDown:
    case Kind::kControllerUp:
      ControllerButton(event.key, event.kind == Kind::kControllerDown);
      return;
    case Kind::kControllerAxis:
      switch (event.key) {
        case SDL_CONTROLLER_AXIS_LEFTX:
          left_stick_.x = event.value;
          break;
        case SDL_CONTROLLER_AXIS_LEFTY:
          left_stick_.y = -event.value;  // the stick pushed away reads negative
          break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
          right_stick_.x = event.value;
          break;
        // Kept with its sign, unlike the left stick's y: BeforeFrame uses it as pitch, so pushing
        // the stick away lowers the angle.
        case SDL_CONTROLLER_AXIS_RIGHTY:
          right_stick_.y = event.value;
          break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
          Trigger(event.key, event.value);
          break;
        default:
          break;
      }
      return;
    case Kind::kGyro:
      gyro_.Sample(event.rates);
      return;
    case Kind::kControllerGone:
      gyro_.Forget();
      // A controller that is gone sends no more events, so its last tilt would otherwise go on
      // walking and turning. The triggers are zeroed through Trigger, not by clearing their flags,
      // so that a held fire button is let go.
      left_stick_ = right_stick_ = glm::vec2(0);
      Trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
      Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
      return;
    case Kind::kQuit:
      return;
  }
}

void DesktopControls::BeforeFrame(double seconds) {
  SetCaptured(Playing());
  if (!Playing()) {
    Walk(glm::vec2(0));
    return;
  }
  // Opposite keys cancel: A and D together give 1 - 1 = 0.
  const glm::vec2 keys(static_cast<float>(keys_right_ - keys_left_),
                       static_cast<float>(keys_forward_ - keys_back_));
  const glm::vec2 stick(Live(left_stick_.x, kStickDeadZone), Live(left_stick_.y, kStickDeadZone));
  // The sum may be longer than 1, with W held and the stick pushed forward as well; Walk shortens
  // it.
  Walk(keys + stick);
  // Scaled by the frame's length so the turning speed doesn't depend on the frame rate: at full
  // tilt a frame of 1/60 second turns 150 / 60 = 2.5 degrees. The vector below is pitch then yaw,
  // hence the stick's y first, and the gyroscope's turn is added outside this scaling.
  const float turn = kStickTurnRate * static_cast<float>(seconds);
  TurnView(glm::vec2(Live(right_stick_.y, kStickDeadZone), Live(right_stick_.x, kStickDeadZone)) *
               turn +
           gyro_.Turn(seconds, Zoomed()));
}

}  // namespace sl::app
