/*
 * Opens an SDL2 window with an OpenGL context, turns SDL's event queue into WindowEvents in the
 * engine's coordinates, and presents or reads back the frame. Open builds the object stage by
 * stage and the destructor releases whatever stages were reached, so a throw halfway leaves
 * nothing behind. PollEvents also keeps the controller list: pads are opened and closed as their
 * events are taken from the queue, so without polling the controller counts stand still. Drawing
 * and ReadPixels work on the context that Open makes current.
 */
#include "platform/desktop/desktop_window.h"

#include <algorithm>
#include <cstdlib>

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/desktop/desktop_error.h"

namespace sl {

namespace {

// Controllers and their sensors come with the window: a machine without
// them still opens it.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
constexpr Uint32 kControllerSubsystems = SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR;

// Call it right after the SDL call that failed, since a later SDL call may replace the message SDL
// keeps.
std::string SdlError(const std::string& what) {
  return what + ": " + SDL_GetError();
}

// Sint16 reaches one step further down than up: -32768 / 32767 is just below -1, so the clamp
// brings it back to -1. 32767 gives exactly 1.
float AxisValue(Sint16 raw) {
  return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}

// A variable that is exported but empty counts as not set.
bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const WindowOptions& options) {
  // SDL would fall back to drawing off screen, which nobody sees; a driver
  // named in SDL_VIDEODRIVER is taken as it is (off screen on purpose).
  if (!Set("SDL_VIDEODRIVER") && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY"))
    throw DesktopError("no display for a window: neither DISPLAY nor WAYLAND_DISPLAY is set");
  // When this throws there is no DesktopWindow yet, so the destructor's matching SDL_QuitSubSystem
  // does not run.
  if (SDL_InitSubSystem(kSubsystems) != 0) throw DesktopError(SdlError("no display for a window"));
  // From here on a throw destroys w, and its destructor undoes what was done so far: handles not
  // yet made are still null and are skipped.
  std::unique_ptr<DesktopWindow> w(new DesktopWindow);
  // The attributes have to be set before the window is created, because SDL picks the window's
  // pixel format and later the context from them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  // With high DPI allowed the drawable can have more pixels than the window has points, which is
  // why PollEvents scales mouse positions.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
  if (!w->window_) throw DesktopError(SdlError("the window could not be opened"));
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) throw DesktopError(SdlError("no OpenGL 3.3 core context"));
  SDL_GL_MakeCurrent(w->window_, w->context_);
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  // Controllers already plugged in arrive as added events at the first poll.
  if (SDL_InitSubSystem(kControllerSubsystems) != 0) SDL_ClearError();
  // libepoxy gives the version as ten times major plus minor, 33 for 3.3 and 21 for 2.1, hence the
  // division and remainder in the message. It asks the current context, so this must follow
  // SDL_GL_MakeCurrent.
  if (epoxy_gl_version() < 33)
    throw DesktopError("OpenGL 3.3 is needed, the driver offers " +
                       std::to_string(epoxy_gl_version() / 10) + "." +
                       std::to_string(epoxy_gl_version() % 10));
  return w;
}

// Releases in reverse order: pads before their subsystem is shut down, the context before its
// window, video last. The SDL_WasInit test covers an Open that threw before controllers were
// started, or could not start them.
DesktopWindow::~DesktopWindow() {
  for (const Controller& c : controllers_)
    SDL_GameControllerClose(static_cast<SDL_GameController*>(c.handle));
  if (captured_) SDL_SetRelativeMouseMode(SDL_FALSE);
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (SDL_WasInit(kControllerSubsystems)) SDL_QuitSubSystem(kControllerSubsystems);
  SDL_QuitSubSystem(kSubsystems);
}

// captured_ changes only when SDL accepts the switch, so pointerCaptured() tells the real state
// and a refused request is tried again at the next call.
void DesktopWindow::SetPointerCaptured(bool captured) {
  if (captured == captured_) return;
  // Where relative mode cannot be had (some remote displays), the pointer
  // stays free and clicks still reach the HUD.
  if (SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE) == 0) captured_ = captured;
}

int DesktopWindow::gyroscopes() const {
  return static_cast<int>(std::count_if(controllers_.begin(), controllers_.end(),
                                        [](const Controller& c) { return c.gyro; }));
}

// `device` is SDL's index at the time of the added event and can shift as pads come and go. The
// instance id stays with the pad, so that is what is stored for CloseController to search by.
void DesktopWindow::OpenController(int device) {
  SDL_GameController* pad = SDL_GameControllerOpen(device);
  if (!pad) return;
  Controller c;
  c.handle = pad;
  c.instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  // SDL sends no gyroscope readings until the sensor is switched on, so gyro is true only if the
  // pad has one and enabling it worked.
  c.gyro = SDL_GameControllerHasSensor(pad, SDL_SENSOR_GYRO) &&
           SDL_GameControllerSetSensorEnabled(pad, SDL_SENSOR_GYRO, SDL_TRUE) == 0;
  controllers_.push_back(c);
}

// An instance that is not in the list, such as a pad that failed to open, is ignored. The loop
// returns right after erase, which invalidates the iterator.
void DesktopWindow::CloseController(int instance) {
  for (auto it = controllers_.begin(); it != controllers_.end(); ++it)
    if (it->instance == instance) {
      SDL_GameControllerClose(static_cast<SDL_GameController*>(it->handle));
      controllers_.erase(it);
      return;
    }
}

glm::ivec2 DesktopWindow::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

std::string DesktopWindow::glRenderer() const {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name ? name : "";
}

// Empties SDL's queue. In the switch, `break` leads to the push at the bottom while `continue`
// drops the SDL event, so a new case must choose between them.
std::vector<WindowEvent> DesktopWindow::PollEvents() {
  std::vector<WindowEvent> out;
  const glm::ivec2 drawable = drawableSize();
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  // Mouse positions are window points, top-left origin; the engine wants
  // drawable pixels from the bottom-left.
  const glm::vec2 k(static_cast<float>(drawable.x) / static_cast<float>(std::max(ww, 1)),
                    static_cast<float>(drawable.y) / static_cast<float>(std::max(wh, 1)));
  // Flips y and scales. With a 1280x720 window and a 2560x1440 drawable k is (2, 2), and the mouse
  // at (100, 50) becomes (200, 1340).
  auto mouse = [&](int x, int y) {
    return glm::vec2(static_cast<float>(x) * k.x,
                     static_cast<float>(drawable.y) - static_cast<float>(y) * k.y);
  };
  // Fingers come as fractions from the top-left, so they skip k: (0.25, 0.25) on a 1280x720
  // drawable becomes (320, 540).
  auto finger = [&](float x, float y) {
    return glm::vec2(x * static_cast<float>(drawable.x), (1 - y) * static_cast<float>(drawable.y));
  };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    WindowEvent w;
    switch (e.type) {
      case SDL_QUIT:
        w.kind = WindowEvent::Kind::kQuit;
        break;
      case SDL_WINDOWEVENT:
        // SIZE_CHANGED comes for resizes by the user and by the program alike. Its own numbers are
        // window points, so the drawable is asked again.
        if (e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) continue;
        w.kind = WindowEvent::Kind::kResized;
        w.position = glm::vec2(drawableSize());
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) continue;  // the finger comes as itself
        w.kind = e.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Kind::kPointerDown
                                               : WindowEvent::Kind::kPointerUp;
        w.position = mouse(e.button.x, e.button.y);
        w.key = e.button.button;
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) continue;
        w.kind = WindowEvent::Kind::kPointerMove;
        w.position = mouse(e.motion.x, e.motion.y);
        // A difference needs no origin, just the scale and a change of sign, as SDL's y grows
        // downwards.
        w.motion = glm::vec2(static_cast<float>(e.motion.xrel) * k.x,
                             -static_cast<float>(e.motion.yrel) * k.y);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION:
        w.kind = e.type == SDL_FINGERDOWN ? WindowEvent::Kind::kPointerDown
                 : e.type == SDL_FINGERUP ? WindowEvent::Kind::kPointerUp
                                          : WindowEvent::Kind::kPointerMove;
        w.position = finger(e.tfinger.x, e.tfinger.y);
        w.touch = true;
        // For a touch, key carries the finger's id where a mouse event carries its button.
        w.key = static_cast<int>(e.tfinger.fingerId);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // A held key repeats in SDL; dropping repeats gives one kKeyDown for one press.
        if (e.key.repeat) continue;
        w.kind = e.type == SDL_KEYDOWN ? WindowEvent::Kind::kKeyDown : WindowEvent::Kind::kKeyUp;
        w.key = e.key.keysym.sym;
        break;
      case SDL_MOUSEWHEEL:
        w.kind = WindowEvent::Kind::kWheel;
        // Under reversed ("natural") scrolling SDL flips the sign; flipping it back keeps away
        // from the player positive.
        w.wheel = static_cast<float>(e.wheel.y) *
                  (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
        break;
      case SDL_CONTROLLERDEVICEADDED:
        // `which` is a device index here, but an instance id in the removed event below.
        OpenController(e.cdevice.which);
        continue;
      case SDL_CONTROLLERDEVICEREMOVED:
        CloseController(e.cdevice.which);
        // While another pad is still open the removal goes unreported.
        if (!controllers_.empty()) continue;
        w.kind = WindowEvent::Kind::kControllerGone;
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        w.kind = e.type == SDL_CONTROLLERBUTTONDOWN ? WindowEvent::Kind::kControllerDown
                                                    : WindowEvent::Kind::kControllerUp;
        w.key = e.cbutton.button;
        break;
      case SDL_CONTROLLERAXISMOTION:
        w.kind = WindowEvent::Kind::kControllerAxis;
        w.key = e.caxis.axis;
        w.value = AxisValue(e.caxis.value);
        break;
      case SDL_CONTROLLERSENSORUPDATE:
        if (e.csensor.sensor != SDL_SENSOR_GYRO) continue;
        w.kind = WindowEvent::Kind::kGyro;
        w.rates = glm::vec3(e.csensor.data[0], e.csensor.data[1], e.csensor.data[2]);
        break;
      default:
        continue;
    }
    out.push_back(w);
  }
  return out;
}

void DesktopWindow::Present() {
  SDL_GL_SwapWindow(window_);
}

// Call it before Present: after a swap the back buffer's content is undefined.
RgbaImage DesktopWindow::ReadPixels() const {
  RgbaImage image;
  const glm::ivec2 size = drawableSize();
  image.width = size.x;
  image.height = size.y;
  std::vector<std::uint8_t> bottom_up(static_cast<std::size_t>(size.x) *
                                      static_cast<std::size_t>(size.y) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
  image.pixels.resize(bottom_up.size());
  const std::size_t row = static_cast<std::size_t>(size.x) * 4;
  // OpenGL returns the bottom row first and the image wants the top row first. At height 720, row
  // 0 is copied from row 719 and row 719 from row 0.
  for (int y = 0; y < size.y; ++y)
    std::copy_n(
        bottom_up.begin() +
            static_cast<std::ptrdiff_t>(static_cast<std::size_t>(size.y - 1 - y) * row),
        row, image.pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row));
  return image;
}

}  // namespace sl
