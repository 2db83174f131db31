#pragma once
// Draws the effect pool's particles (platform/render/effect_pool.h) through
// one camera, over what the renderer has drawn: the particles on layers the
// camera draws (so the weapon camera draws the flash at the muzzle of the
// weapon in hand, layer 10), as quads tested against the depth the scene
// wrote and writing none.
//
// Quads are drawn with premultiplied colour, so one blend serves both kinds:
// a particle's `additive` share adds its light (fire, sparks, a flash) and the
// rest covers what is behind (smoke, dust, a hole). Their pictures are made
// here from the effect textures (premultiplied, so their mipmaps keep soft
// edges clean), the soft round spot for an emitter without one. Where a
// particle meets the scene it fades over the last metres in front of it (the
// scene's depth is copied once a camera for that), so smoke and a blast's
// flash never show a hard line along the ground. Bullet holes
// and scorch marks lie on their surfaces first, then the rest far to near,
// one instanced draw a picture; bodies (a grenade in flight) are lit
// ellipsoids, one instanced draw for all.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <epoxy/gl.h>
#include <glm/vec2.hpp>

#include "platform/core/ref.h"
#include "platform/render/pixel_image.h"

namespace sl {

class Camera;
class Engine;
class GlProgram;
class GlTextureCache;
struct CameraView;

struct ParticleStats {
  std::size_t particles = 0;  // quads and bodies drawn, over the frame's cameras
  std::size_t drawCalls = 0;
};

class GlParticles {
 public:
  GlParticles();
  ~GlParticles();
  GlParticles(const GlParticles&) = delete;
  GlParticles& operator=(const GlParticles&) = delete;

  // The camera's share of the effects; GL objects are made on the first call.
  void Draw(Engine& engine, const Camera& camera, const CameraView& view,
            GlTextureCache& textures);
  // What the calls since the last frame's first camera drew.
  const ParticleStats& stats() const { return stats_; }

 private:
  struct Quad;
  struct Group;
  void Init(GlTextureCache& textures);
  GLuint TextureOf(const PixelImage* image, GlTextureCache& textures);
  // The scene's depth so far, copied for the soft edges; false when it cannot be.
  bool CopyDepth();

  bool ready_ = false;
  std::unique_ptr<GlProgram> quad_program_;
  std::unique_ptr<GlProgram> body_program_;
  GLuint quad_vao_ = 0, quad_vertices_ = 0, quad_instances_ = 0;
  GLuint body_vao_ = 0, body_vertices_ = 0, body_indices_ = 0, body_instances_ = 0;
  GLsizei body_index_count_ = 0;
  GLuint spot_ = 0;  // the soft round spot
  GLuint depth_texture_ = 0;
  glm::ivec2 depth_size_{0}, depth_at_{0};
  bool soft_ = true;
  struct Picture {
    Ref<PixelImage> image;
    GLuint texture = 0;
  };
  std::map<const PixelImage*, Picture> pictures_;
  // Reused from frame to frame.
  std::vector<Quad> quads_;
  std::vector<std::size_t> order_;
  std::vector<float> data_;
  std::uint64_t frame_ = ~0ull;
  ParticleStats stats_;
};

}  // namespace sl
