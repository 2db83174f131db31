#pragma once
// The game's window on a desktop: an SDL2 window with an OpenGL 3.3 core
// context (through libepoxy), its events, and the frame read back.
//
//   auto window = DesktopWindow::Open({.width = 1280, .height = 720});
//   for (const WindowEvent& e : window->PollEvents()) ...
//   renderer.Render(engine, window->drawableSize());
//   window->Present();
//
// Pointer positions are pixels of the drawable, origin at the bottom-left
// corner, y up, as the engine's input and canvas have them. A touch is a
// pointer too (the first finger), scaled from SDL's 0..1.
//
// Game controllers are opened as SDL finds them, with their gyroscope on
// where they have one: buttons, sticks and triggers (0..1 of their travel)
// and the gyroscope's readings come as events of their own.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/desktop/rgba_image.h"

struct SDL_Window;

namespace sl {

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  // Not shown on screen (tests still draw and read back).
  bool hidden = false;
  bool vsync = false;
  std::string title = "Strikeline";
};

struct WindowEvent {
  enum class Kind {
    kQuit,
    kResized,
    kPointerDown,
    kPointerMove,
    kPointerUp,
    kKeyDown,
    kKeyUp,
    kWheel,
    kControllerDown,  // key: SDL_GameControllerButton
    kControllerUp,
    kControllerAxis,  // key: SDL_GameControllerAxis; value -1..1 (triggers 0..1)
    kGyro,            // rates: radians per second about x, y, z
    kControllerGone,  // the last controller was unplugged
  };
  Kind kind = Kind::kQuit;
  glm::vec2 position{0, 0};  // pointers; the new drawable size for kResized
  // Mouse movement in drawable pixels, y up; while the pointer is captured
  // the position stands still and only this moves.
  glm::vec2 motion{0, 0};
  int key = 0;         // SDL keycode for keys; mouse button for pointers (1 left)
  bool touch = false;  // the pointer is a finger
  float wheel = 0;     // steps, away from the player positive
  float value = 0;     // kControllerAxis
  glm::vec3 rates{0};  // kGyro
};

class DesktopWindow {
 public:
  // Throws DesktopError when there is no display or no OpenGL 3.3 core context.
  static std::unique_ptr<DesktopWindow> Open(const WindowOptions& options);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  std::vector<WindowEvent> PollEvents();
  // Hides the mouse and keeps it in the window, reporting movement only (mouse
  // look); off shows it again where it was.
  void SetPointerCaptured(bool captured);
  bool pointerCaptured() const { return captured_; }
  // Open game controllers, and how many of them have a gyroscope sending.
  int controllers() const { return static_cast<int>(controllers_.size()); }
  int gyroscopes() const;
  void Present();
  // The frame drawn so far (before Present, what the next one shows).
  RgbaImage ReadPixels() const;
  glm::ivec2 drawableSize() const;
  // The OpenGL renderer's name ("llvmpipe ..." under Mesa's software renderer).
  std::string glRenderer() const;
  SDL_Window* sdl() const { return window_; }

 private:
  DesktopWindow() = default;
  void OpenController(int device);
  void CloseController(int instance);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool captured_ = false;
  struct Controller {
    int instance = 0;
    void* handle = nullptr;  // SDL_GameController
    bool gyro = false;
  };
  std::vector<Controller> controllers_;
};

}  // namespace sl
