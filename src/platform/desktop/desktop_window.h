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

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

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
    kWheel
  };
  Kind kind = Kind::kQuit;
  glm::vec2 position{0, 0};  // pointers; the new drawable size for kResized
  int key = 0;               // SDL keycode for keys; mouse button for pointers (1 left)
  bool touch = false;        // the pointer is a finger
  float wheel = 0;           // steps, away from the player positive
};

class DesktopWindow {
 public:
  // Throws DesktopError when there is no display or no OpenGL 3.3 core context.
  static std::unique_ptr<DesktopWindow> Open(const WindowOptions& options);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  std::vector<WindowEvent> PollEvents();
  void Present();
  // The frame drawn so far (before Present, what the next one shows).
  RgbaImage ReadPixels() const;
  glm::ivec2 drawableSize() const;
  // The OpenGL renderer's name ("llvmpipe ..." under Mesa's software renderer).
  std::string glRenderer() const;
  SDL_Window* sdl() const { return window_; }

 private:
  DesktopWindow() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace sl
