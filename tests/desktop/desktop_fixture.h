#pragma once
// A real window with the GL renderer and canvas on a scene built in code:
// a camera at the origin looking along +z, flat light (ambient white, no
// sun) so a surface shows its material's colour as it is.

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/engine.h"
#include "platform/desktop/desktop_window.h"
#include "platform/desktop/gl_canvas.h"
#include "platform/desktop/gl_renderer.h"
#include "platform/desktop/text_cache.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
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

// The colours agree within `tolerance` on each of red, green and blue (0..255).
::testing::AssertionResult Near(glm::u8vec4 pixel, glm::vec4 colour, int tolerance = 6);

}  // namespace sl::desktop_test
