#pragma once
// Draws the open scene (and the objects kept across loads) through its
// enabled cameras, with OpenGL 3.3 in the current context.
//
// What is drawn: every object active in the hierarchy with an enabled
// Renderer and a MeshFilter naming a mesh, and every enabled
// SkinnedMeshRenderer, whose layer the camera's culling mask has. Mesh part n
// takes the renderer's material n: its "_Color" times its "_MainTex",
// dissolved by "_Progress", shone by "_Glossiness", and, with a positive
// "_TileSize", the texture laid in the world a repeat every that many metres
// (box-projected across the surface's main axis). Past the renderer's list a
// unit shape's part takes the last material (none draws white), a model's
// part the model's own material n (its colour times its picture). One
// directional light (the first enabled DirectionalLight), the ambient light
// and fog of the first enabled RenderSettings.
//
// Draw calls are batched: objects sharing a mesh part and a texture are one
// instanced draw, whatever their colours and floats (those travel per
// instance), so draw calls grow with the kinds of thing in view, not their
// number. A skinned model is posed on the CPU once a frame, only when some
// camera draws it (its layer drawn, its bounds in the view): the driving
// animator's playback sampled and crossfaded (platform/animation/model_pose.h),
// the joint matrices handed to the GPU, which skins its vertices; each of its
// parts is a draw of its own. Opaque draws first, then those whose colour has
// alpha below 1, blended, without writing depth.

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/desktop/gl_particles.h"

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
  std::size_t drawCalls = 0;
  std::size_t objects = 0;  // object parts drawn, over every camera
  std::size_t triangles = 0;
  std::size_t cameras = 0;
  std::size_t skinned = 0;  // skinned models posed
};

class GlRenderer {
 public:
  // `content_dir` is where model and picture files are found. Throws
  // DesktopError when the shaders do not build.
  explicit GlRenderer(std::filesystem::path content_dir);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Draws one frame into the bound framebuffer of `viewport` pixels.
  RenderStats Render(Engine& engine, glm::ivec2 viewport);
  // What the last Render drew: draw calls, triangles, ... (the benchmarks read it).
  const RenderStats& lastFrameStats() const { return last_; }

  GlTextureCache& textures() { return *textures_; }

 private:
  struct Batch;
  struct SkinnedDraw;
  struct Posed;
  void DrawCamera(Engine& engine, const Camera& camera, glm::ivec2 viewport, bool first,
                  RenderStats& stats);
  void Collect(Engine& engine, const Camera& camera, const CameraView& view, RenderStats& stats);
  void Draw(RenderStats& stats);
  // The skinned renderer's joint matrices this frame, posed on first asking.
  const std::vector<glm::mat4>& JointsOf(const SkinnedMeshRenderer& r, const GlMesh& mesh,
                                         RenderStats& stats);

  std::unique_ptr<GlProgram> program_;
  std::unique_ptr<GlProgram> skinned_program_;
  std::unique_ptr<GlTextureCache> textures_;
  std::unique_ptr<GlMeshCache> meshes_;
  GLuint instance_buffer_ = 0;
  std::vector<Batch> batches_;
  std::vector<SkinnedDraw> skinned_;
  std::vector<float> instance_data_;
  // This frame's poses, by renderer: made when a camera first draws one.
  std::map<const SkinnedMeshRenderer*, std::vector<glm::mat4>> poses_;
  RenderStats last_;
  GlParticles particles_;
};

}  // namespace sl
