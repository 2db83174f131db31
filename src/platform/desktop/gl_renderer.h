#pragma once
// Draws the open scene (and the objects kept across loads) through its
// enabled cameras, with OpenGL 3.3 in the current context.
//
// What is drawn: every object active in the hierarchy with an enabled
// Renderer and a MeshFilter naming a mesh, whose layer the camera's culling
// mask has. Mesh part n takes the renderer's material n (the last one past
// the list; none draws white): its "_Color" times its "_MainTex", dissolved
// by "_Progress", shone by "_Glossiness". One directional light (the first
// enabled DirectionalLight), the ambient light and fog of the first enabled
// RenderSettings.
//
// Draw calls are batched: objects sharing a mesh part and a texture are one
// instanced draw, whatever their colours and floats (those travel per
// instance), so draw calls grow with the kinds of thing in view, not their
// number. Opaque batches first, then those whose colour has alpha below 1,
// blended, without writing depth.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <vector>

#include <epoxy/gl.h>
#include <glm/vec2.hpp>

namespace sl {

class Camera;
class Engine;
class GlMeshCache;
class GlProgram;
class GlTextureCache;
struct CameraView;

struct RenderStats {
  std::size_t drawCalls = 0;
  std::size_t objects = 0;  // object parts drawn, over every camera
  std::size_t triangles = 0;
  std::size_t cameras = 0;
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

  GlTextureCache& textures() { return *textures_; }

 private:
  struct Batch;
  void DrawCamera(Engine& engine, const Camera& camera, glm::ivec2 viewport, bool first,
                  RenderStats& stats);
  void Collect(Engine& engine, const Camera& camera);
  void Draw(const CameraView& view, RenderStats& stats);

  std::unique_ptr<GlProgram> program_;
  std::unique_ptr<GlTextureCache> textures_;
  std::unique_ptr<GlMeshCache> meshes_;
  GLuint instance_buffer_ = 0;
  std::vector<Batch> batches_;
  std::vector<float> instance_data_;
};

}  // namespace sl
