#pragma once
// Draws the canvas's draw list over the frame: quads in their picture and
// colour, texts from the text cache with a soft shadow, in list order.
// Neighbouring items that read the same texture are one draw call.

#include <cstddef>
#include <memory>
#include <vector>

#include <epoxy/gl.h>
#include <glm/vec2.hpp>

#include "platform/ui/canvas_draw_list.h"

namespace sl {

class GlProgram;
class GlTextureCache;
class TextCache;

struct CanvasStats {
  std::size_t drawCalls = 0;
  std::size_t quads = 0;
  std::size_t textPieces = 0;
};

class GlCanvas {
 public:
  GlCanvas();
  ~GlCanvas();
  GlCanvas(const GlCanvas&) = delete;
  GlCanvas& operator=(const GlCanvas&) = delete;

  CanvasStats Draw(const CanvasDrawList& list, glm::ivec2 screen, GlTextureCache& textures,
                   TextCache& text);

 private:
  void AddQuad(const ScreenRect& r, glm::vec4 uv, glm::vec4 color);
  void Flush(CanvasStats& stats);
  void Use(GLuint texture, bool alpha_only, CanvasStats& stats);
  void AddText(const CanvasItem& item, TextCache& text, CanvasStats& stats);

  std::unique_ptr<GlProgram> program_;
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  std::vector<float> vertices_;
  GLuint texture_ = 0;
  bool alpha_only_ = false;
};

}  // namespace sl
