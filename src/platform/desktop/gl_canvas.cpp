/*
 * Draws a canvas draw list with one shader and one streamed vertex buffer. Draw walks the items in
 * order; quads and text pieces both end up as triangles in vertices_, and Use sends the waiting
 * triangles off through Flush when the next item needs another texture or shading mode. List order
 * is therefore also paint order, with later items blended over earlier ones. The vertices waiting
 * in vertices_ belong to the current texture_ and alpha_only_, so Use must come before AddQuad.
 */
#include "platform/desktop/gl_canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/desktop/gl_program.h"
#include "platform/desktop/gl_shaders.h"
#include "platform/desktop/gl_texture_cache.h"
#include "platform/desktop/text_cache.h"
#include "platform/ui/text_fit.h"

namespace sl {

namespace {
// The attribute offsets in the constructor and the order of values in AddQuad must both match this
// layout.
constexpr int kFloatsPerVertex = 8;  // x, y, u, v, r, g, b, a
}  // namespace

// The vertex array remembers the layout and the buffer it reads. Flush later refills that same
// buffer, so the pointers need setting just once.
GlCanvas::GlCanvas() {
  program_ =
      std::make_unique<GlProgram>(gl_shaders::kCanvasVertex, gl_shaders::kCanvasFragment, "canvas");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = kFloatsPerVertex * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(4 * sizeof(float)));
  glBindVertexArray(0);
}

// The OpenGL context must still be current here.
GlCanvas::~GlCanvas() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

// uv holds one corner in x, y and the opposite one in z, w. The four corners become two triangles,
// 0-1-2 and 0-2-3, so a quad adds 6 vertices or 48 floats.
void GlCanvas::AddQuad(const ScreenRect& r, glm::vec4 uv, glm::vec4 c) {
  const float v[4][4] = {{r.min.x, r.min.y, uv.x, uv.y},
                         {r.max.x, r.min.y, uv.z, uv.y},
                         {r.max.x, r.max.y, uv.z, uv.w},
                         {r.min.x, r.max.y, uv.x, uv.w}};
  for (int i : {0, 1, 2, 0, 2, 3})
    vertices_.insert(vertices_.end(), {v[i][0], v[i][1], v[i][2], v[i][3], c.r, c.g, c.b, c.a});
}

// Needs the program in use and vao_ bound, as Draw sets them up. An empty batch returns early and
// is not counted as a draw call.
void GlCanvas::Flush(CanvasStats& stats) {
  if (vertices_.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
               vertices_.data(), GL_STREAM_DRAW);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glUniform1i(program_->Uniform("uAlphaOnly"), alpha_only_ ? 1 : 0);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / kFloatsPerVertex));
  ++stats.drawCalls;
  vertices_.clear();
}

// The flush comes before the new values are stored, because the waiting vertices must be drawn
// with the old texture.
void GlCanvas::Use(GLuint texture, bool alpha_only, CanvasStats& stats) {
  if (texture == texture_ && alpha_only == alpha_only_) return;
  Flush(stats);
  texture_ = texture;
  alpha_only_ = alpha_only;
}

void GlCanvas::AddText(const CanvasItem& item, TextCache& text, CanvasStats& stats) {
  // Split the runs into lines of pieces, measure, then place them.
  struct Placed {
    const TextCache::Piece* piece;
    glm::vec4 color;
  };
  std::vector<std::vector<Placed>> lines(1);
  std::vector<int> widths(1, 0), heights(1, 0);
  const float ref = item.textSize;
  for (const TextRun& run : item.runs) {
    const int pixels = RunPixels(run, ref);
    std::size_t start = 0;
    // `<=` lets a text that ends in a newline open one more, empty line. For "a\nb", the first
    // pass takes "a" and sets start to 2, the second takes "b", reaches the end and stops.
    while (start <= run.text.size()) {
      const std::size_t end = std::min(run.text.find('\n', start), run.text.size());
      const std::string line = run.text.substr(start, end - start);
      if (!line.empty()) {
        const TextCache::Piece& p = text.Get(line, pixels, run.bold, run.italic);
        lines.back().push_back({&p, run.color.value_or(item.color)});
        widths.back() += p.size.x;
        heights.back() = std::max(heights.back(), p.size.y);
        ++stats.textPieces;
      } else if (heights.back() == 0) {
        // An empty line has no piece to give it a height, so it takes the run's pixel size;
        // otherwise blank lines would collapse.
        heights.back() = pixels;
      }
      if (end == run.text.size()) break;
      lines.emplace_back();
      widths.push_back(0);
      heights.push_back(0);
      start = end + 1;
    }
  }
  // A line wider than its rectangle is drawn smaller to fit, rather than
  // spill over its neighbours (a long sentence in a narrow panel). A text
  // the canvas fitted through the font's metrics is drawn as it was fitted.
  const float widest = static_cast<float>(*std::max_element(widths.begin(), widths.end()));
  const float room = item.rect.size().x;
  // A widest line of 400 in a room of 200 gives 0.5, and all lines shrink alike. The factor does
  // not grow text, and a rectangle without width leaves it at 1.
  const float fit = !item.fitted && widest > room && room > 0 ? room / widest : 1.0f;
  float total = 0;
  for (int h : heights) total += static_cast<float>(h) * fit;
  // The block is centred vertically: top starts half the total height above the centre and moves
  // down line by line.
  float top = item.rect.centre().y + total / 2;
  const float shadow = std::max(1.0f, ref * fit / 18);
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const float width = static_cast<float>(widths[l]) * fit;
    float x = item.align == TextAlign::kLeft    ? item.rect.min.x + item.margin
              : item.align == TextAlign::kRight ? item.rect.max.x - item.margin - width
                                                : item.rect.centre().x - width / 2;
    // Whole pixels keep unscaled glyph pictures sharp.
    x = std::round(x);
    const float y = std::round(top - static_cast<float>(heights[l]) * fit);
    for (const Placed& p : lines[l]) {
      const glm::vec2 size = glm::vec2(p.piece->size) * fit;
      Use(p.piece->texture, true, stats);
      const ScreenRect r{{x, y}, {x + size.x, y + size.y}};
      // The shadow goes in first so the piece covers it. Both use the same texture and stay in one
      // batch, and the shadow fades with the text's own alpha.
      AddQuad({r.min + glm::vec2(shadow, -shadow), r.max + glm::vec2(shadow, -shadow)},
              {0, 0, 1, 1}, glm::vec4(0, 0, 0, 0.55f * p.color.a));
      AddQuad(r, {0, 0, 1, 1}, p.color);
      x += size.x;
    }
    top -= static_cast<float>(heights[l]) * fit;
  }
}

CanvasStats GlCanvas::Draw(const CanvasDrawList& list, glm::ivec2 screen, GlTextureCache& textures,
                           TextCache& text) {
  CanvasStats stats;
  glViewport(0, 0, screen.x, screen.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own source factor of one, so coverage adds up properly: half-opaque over an
  // empty target gives 0.5, where GL_SRC_ALPHA would give 0.25.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_->Use();
  glUniform2f(program_->Uniform("uScreen"), static_cast<float>(screen.x),
              static_cast<float>(screen.y));
  glUniform1i(program_->Uniform("uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  texture_ = 0;
  alpha_only_ = false;
  for (const CanvasItem& item : list.items) {
    if (item.kind == CanvasItem::Kind::kQuad) {
      Use(textures.Get(item.image), false, stats);
      AddQuad(item.rect, item.uv, item.color);
      ++stats.quads;
    } else {
      AddText(item, text, stats);
    }
  }
  // Draws the last batch, which no further Use would send. EndFrame follows it, once no waiting
  // vertices refer to a text texture.
  Flush(stats);
  text.EndFrame();
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  return stats;
}

}  // namespace sl
