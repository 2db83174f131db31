#pragma once
// The game in a window: the desktop backends around one engine. The window's
// events go to the desktop controls, frames are drawn (the scene through its
// cameras, then the canvas over it) and sound plays through SDL2_mixer.
//
//   DesktopSession session(engine, settings);   // throws DesktopError
//   while (session.PumpEvents()) { engine.Step(dt); session.Draw(); }
//
// The engine's screen is the window's drawable size, so the HUD is laid out
// for the window, whatever its aspect ratio, and the pointer lands where
// things are drawn.

#include <memory>
#include <string>

#include "app/desktop_controls.h"
#include "platform/desktop/desktop_window.h"
#include "platform/desktop/gl_canvas.h"
#include "platform/desktop/gl_renderer.h"
#include "platform/input/gyro_aim.h"
#include "platform/ui/canvas_builder.h"
#include "platform/ui/canvas_layout.h"

namespace sl {
class Engine;
class TextCache;
}  // namespace sl

namespace sl::app {

struct DesktopSettings {
  WindowOptions window;
  GyroAim gyro;
  // Where model and picture files are found.
  std::string content_dir;
  // Keep a record of every sound as well as playing it, so a script's sound
  // checks hold in a window as they do headless.
  bool record_sounds = false;
};

class DesktopSession {
 public:
  // Opens the window and its backends; throws DesktopError when it cannot
  // (no display, no OpenGL 3.3). A machine without sound plays silent.
  DesktopSession(Engine& engine, const DesktopSettings& settings);
  ~DesktopSession();
  DesktopSession(const DesktopSession&) = delete;
  DesktopSession& operator=(const DesktopSession&) = delete;

  // Takes in the window's events; false once the window was closed.
  bool PumpEvents();
  // Before a frame of `seconds`: what the held controls do over it.
  void BeforeFrame(double seconds);
  // Draws the engine's state and shows it.
  void Draw();
  // Draws the engine's state again, reads it back and shows it.
  RgbaImage Capture();
  // Capture() written as a PNG, its folders made; throws DesktopError when
  // the file cannot be written.
  void Screenshot(const std::string& path);

  DesktopWindow& window() { return *window_; }
  DesktopControls& controls() { return controls_; }
  GlRenderer& renderer() { return *renderer_; }
  TextCache& text() { return *text_; }
  const RenderStats& renderStats() const { return render_stats_; }
  const CanvasStats& canvasStats() const { return canvas_stats_; }
  // Sound comes out of the speakers (false: no audio device, silent).
  bool audible() const { return audible_; }
  // The reason there is no sound, when there is none.
  const std::string& silentBecause() const { return silent_because_; }

 private:
  void Render();
  void FitScreen();

  Engine& engine_;
  std::unique_ptr<DesktopWindow> window_;
  std::unique_ptr<GlRenderer> renderer_;
  std::unique_ptr<GlCanvas> canvas_;
  std::unique_ptr<TextCache> text_;
  UiRectLayout layout_;
  CanvasBuilder builder_;
  DesktopControls controls_;
  RenderStats render_stats_;
  CanvasStats canvas_stats_;
  bool audible_ = false;
  std::string silent_because_;
};

}  // namespace sl::app
