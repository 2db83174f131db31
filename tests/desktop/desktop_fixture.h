#pragma once
// A real window with the GL renderer and canvas on a scene built in code:
// a camera at the origin looking along +z, flat light (ambient white, no
// sun) so a surface shows its material's colour as it is.

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "app/desktop_session.h"
#include "platform/core/engine.h"
#include "platform/desktop/desktop_window.h"
#include "platform/desktop/gl_canvas.h"
#include "platform/desktop/gl_renderer.h"
#include "platform/desktop/text_cache.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/store/memory_store.h"
#include "platform/store/store_registry.h"
#include "platform/ui/canvas_builder.h"

namespace sl::desktop_test {

class DesktopFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 360;
  static constexpr glm::vec4 kBackground{0.1f, 0.1f, 0.3f, 1};

  void SetUp() override;
  void TearDown() override;

  // A material of one colour, kept by the engine's assets.
  Material* Colour(const std::string& name, glm::vec4 color);
  Mesh* Shape(MeshShape shape);
  // An object with a mesh and a renderer drawing it in `material`.
  Entity& Thing(const std::string& name, MeshShape shape, Material* material, glm::vec3 position,
                glm::vec3 scale = glm::vec3(1));
  // Draws the scene and the canvas, reads the frame back.
  RgbaImage Frame();
  // Where a world point lands on the frame: x from the left, y from the top.
  glm::ivec2 PixelOf(glm::vec3 world) const;

  std::unique_ptr<Engine> engine;
  std::unique_ptr<DesktopWindow> window;
  std::unique_ptr<GlRenderer> renderer;
  std::unique_ptr<GlCanvas> canvas;
  std::unique_ptr<TextCache> text;
  AnchorLayout layout;
  std::unique_ptr<CanvasBuilder> builder;
  Camera* camera = nullptr;
  RenderStats stats;
  CanvasStats canvasStats;
};

// The game itself in a window: the game's content and the fixture scenes
// loaded into an engine on a fresh profile in memory, and a desktop session
// (window, renderer, canvas, controls) of kWidth x kHeight on it.
class GameWindowFixture : public ::testing::Test {
 public:
  // An object's rectangle on the frame: x from the left, y from the top.
  struct PixelRect {
    int x0, y0, x1, y1;
  };

 protected:
  static constexpr int kWidth = 960;
  static constexpr int kHeight = 540;

  void SetUp() override;
  void TearDown() override;
  // Runs frames as the window's loop does: events, controls, step, draw.
  void Frames(int n);
  // Draws the state now and reads it back (x from the left, y from the top).
  RgbaImage Frame();
  PixelRect RectOf(const std::string& path) const;
  // Sends a left click through SDL's own event queue at a frame pixel.
  void ClickThroughSdl(glm::ivec2 pixel);

  std::unique_ptr<MemoryStore> profile;
  std::unique_ptr<StoreRegistry::Scope> installed;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<app::DesktopSession> session;
};

// Pixels of the frame within `r` whose colour is near `colour`.
int CountNear(const RgbaImage& frame, const GameWindowFixture::PixelRect& r, glm::vec4 colour,
              int tolerance = 12);

// How many different colours a grid of every `step`-th pixel of the frame shows.
std::size_t DistinctColours(const RgbaImage& frame, int step);

// The colours agree within `tolerance` on each of red, green and blue (0..255).
::testing::AssertionResult Near(glm::u8vec4 pixel, glm::vec4 colour, int tolerance = 6);

}  // namespace sl::desktop_test
