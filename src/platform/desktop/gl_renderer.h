#pragma once
// Draws the open scene (and the objects kept across loads) through its
// enabled cameras, with OpenGL 3.3 in the current context.
//
// What is drawn: every object active in the hierarchy with an enabled
// Renderer and a MeshFilter naming a mesh, and every enabled
// SkinnedMeshRenderer, whose layer the camera's culling mask has and whose
// bounds reach into its view. Mesh part n takes the renderer's material n:
// its "_Color" times its "_MainTex", dissolved by "_Progress", shone by
// "_Glossiness", and, with a positive "_TileSize", the texture laid in the
// world a repeat every that many metres (box-projected across the surface's
// main axis). Past the renderer's list a unit shape's part takes the last
// material (none draws white), a model's part the model's own material n
// (its colour times its picture).
//
// Light: one directional light (the first enabled DirectionalLight), the
// hemispheric ambient light, fog, sky and exposure of the first enabled
// RenderSettings, all in linear light (pictures and colours decoded from
// sRGB), rolled off by a tone curve and encoded to sRGB as each pixel is
// written; the canvas drawn after it is not touched. With a sun that casts
// shadows and a quality that has them, the first camera's view is first
// drawn from the sun into a shadow map (an orthographic view fitted round
// the nearest shadowDistance metres of it, moved only in whole texels so
// shadows stand still as the view turns), and every camera's surfaces look
// into it through a filtered grid of taps. What casts: the opaque things the
// first camera draws (so not the weapon camera's layer), skinned models
// posed as they are drawn. The world is drawn at the quality's render scale
// into a smaller picture, stretched over the screen at the end, so the HUD
// drawn next stays sharp.
//
// Draw calls are batched: objects sharing a mesh part and a texture are one
// instanced draw, whatever their colours and floats (those travel per
// instance), so draw calls grow with the kinds of thing in view, not their
// number. A skinned model is posed on the CPU once a frame, only when some
// pass draws it (its layer drawn, its bounds in the view or the sun's): the
// driving animator's playback sampled and crossfaded
// (platform/animation/model_pose.h), the joint matrices handed to the GPU,
// which skins its vertices; each of its parts is a draw of its own. Opaque
// draws first, then the sky where nothing was drawn, then those whose colour
// has alpha below 1, blended, without writing depth.

#include <array>
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace sl {

class Camera;
class Engine;
class GlMeshCache;
class GlProgram;
class GlTextureCache;
class SkinnedMeshRenderer;
struct CameraView;
struct GlMesh;
struct GlMeshPart;

struct RenderStats {
  std::size_t drawCalls = 0;  // the cameras' draws (the sky's among them)
  std::size_t objects = 0;    // object parts drawn, over every camera
  std::size_t triangles = 0;
  std::size_t cameras = 0;
  std::size_t skinned = 0;  // skinned models posed
  // The shadow map's pass: its size in texels a side (0: no shadows this
  // frame), its draws, the object parts and triangles it drew.
  int shadowMapSize = 0;
  std::size_t shadowDrawCalls = 0;
  std::size_t shadowObjects = 0;
  std::size_t shadowTriangles = 0;
  // The pixels the world was drawn in (the screen's, at the render scale).
  glm::ivec2 worldPixels{0};
};

// How much the window build spends on a frame.
struct RenderQuality {
  int shadowMapSize = 0;  // texels a side; 0: no shadows
  int shadowTaps = 0;     // looks into the map a pixel: 4 or 9
  float renderScale = 1;  // of the screen's pixels each way, 0.25..1

  // The RenderSettings quality levels (kLowQuality to kHighQuality).
  static RenderQuality OfLevel(int level);
};

class GlRenderer {
 public:
  // `content_dir` is where model and picture files are found. Throws
  // DesktopError when the shaders do not build.
  explicit GlRenderer(std::filesystem::path content_dir);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Draws one frame into the default framebuffer of `viewport` pixels.
  RenderStats Render(Engine& engine, glm::ivec2 viewport);
  // What the last Render drew: draw calls, triangles, ... (the benchmarks read it).
  const RenderStats& lastFrameStats() const { return last_; }

  GlTextureCache& textures() { return *textures_; }

 private:
  struct Batch;
  struct SkinnedDraw;
  struct DrawList;
  struct Lit;
  struct FrameLook;
  struct Shadow;
  const Lit& LitPrograms(int taps);
  void DrawCamera(Engine& engine, const Camera& camera, glm::ivec2 viewport, bool first,
                  RenderStats& stats);
  // The frame's shadow map from the first camera's view; false when the
  // frame has none.
  bool DrawShadowMap(Engine& engine, const Camera& camera, const CameraView& view,
                     RenderStats& stats);
  // What `frustum` holds of the layers `camera` draws: for the shadow map
  // (`casters`) its opaque parts, batched by mesh part alone.
  void Collect(Engine& engine, const Camera& camera, const std::array<glm::vec4, 6>& frustum,
               bool casters, DrawList& out, RenderStats& stats);
  void Upload(DrawList& list);
  // The list's draws of one kind (opaque or blended); counted in `calls`,
  // `objects` and `triangles`.
  void DrawPass(const DrawList& list, bool blended, const GlProgram& program,
                const GlProgram& skinned, bool textured, std::size_t& calls, std::size_t& objects,
                std::size_t& triangles);
  void DrawSky(const CameraView& view, RenderStats& stats);
  void SetLookUniforms(const GlProgram& program, const CameraView& view) const;
  // Binds what the world is drawn into: the screen, or at a render scale
  // below 1 a framebuffer of target_ pixels, made or resized as needed.
  void BindWorldTarget();
  // The joint matrices of the skinned renderer this frame, posed on first asking.
  const std::vector<glm::mat4>& JointsOf(const SkinnedMeshRenderer& r, const GlMesh& mesh,
                                         RenderStats& stats);

  std::map<int, std::unique_ptr<Lit>> lit_;
  std::unique_ptr<GlProgram> depth_program_;
  std::unique_ptr<GlProgram> skinned_depth_program_;
  std::unique_ptr<GlProgram> sky_program_;
  std::unique_ptr<GlTextureCache> textures_;
  std::unique_ptr<GlMeshCache> meshes_;
  GLuint instance_buffer_ = 0;
  GLuint empty_vao_ = 0;
  std::unique_ptr<DrawList> list_;
  std::unique_ptr<FrameLook> look_;
  std::unique_ptr<Shadow> shadow_;
  // The world's own framebuffer when the render scale is below 1.
  GLuint world_fbo_ = 0, world_color_ = 0, world_depth_ = 0;
  glm::ivec2 world_size_{0};
  glm::ivec2 viewport_{1};  // the screen's pixels this frame
  glm::ivec2 target_{1};    // the world's
  std::vector<float> instance_data_;
  std::vector<std::size_t> offsets_, skinned_offsets_;
  // This frame's poses, by renderer: made when a pass first draws one.
  std::map<const SkinnedMeshRenderer*, std::vector<glm::mat4>> poses_;
  RenderStats last_;
};

}  // namespace sl
