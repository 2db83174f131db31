/*
 * Draws the enabled cameras one after another into the same viewport, lowest depth first. For each
 * camera the visible mesh parts are gathered into instanced batches or single skinned draws, the
 * light and fog are set as uniforms, and the instance records are uploaded in one buffer and drawn
 * by byte offset. Gathering comes first because the later steps read its lists. Joint matrices are
 * kept for the length of a frame, so several cameras share one posing of a model.
 */
#include "platform/desktop/gl_renderer.h"

#include <algorithm>
#include <array>
#include <map>
#include <tuple>

#include <glm/gtc/type_ptr.hpp>

#include "platform/animation/animator.h"
#include "platform/animation/model_pose.h"
#include "platform/core/engine.h"
#include "platform/desktop/gl_mesh_cache.h"
#include "platform/desktop/gl_program.h"
#include "platform/desktop/gl_shaders.h"
#include "platform/desktop/gl_texture_cache.h"
#include "platform/render/camera.h"
#include "platform/render/camera_view.h"
#include "platform/render/directional_light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/texture.h"

namespace sl {

// The instance records lie end to end, kInstanceFloats floats each, so Draw gets the instance
// count by dividing the vector's length by that.
struct GlRenderer::Batch {
  const GlMeshPart* part = nullptr;
  GLuint texture = 0;
  bool blended = false;
  std::vector<float> instances;
};

// Holds a single instance, because the joint matrices are a uniform and cannot differ between the
// instances of one call. The joints pointer leads into poses_, a std::map whose values stay put as
// others are added, so it holds until the next Render clears the map.
struct GlRenderer::SkinnedDraw {
  const GlMeshPart* part = nullptr;
  GLuint texture = 0;
  bool blended = false;
  std::array<float, GlMeshCache::kInstanceFloats> instance{};
  const std::vector<glm::mat4>* joints = nullptr;
};

namespace {

// How a part is drawn: its material's or its model's own.
struct Look {
  // The defaults give a white, undissolved, matt surface with the mesh's own texture coordinates;
  // a part without a renderer material changes only what its model knows.
  glm::vec4 color{1};
  float progress = 1;
  float gloss = 0;
  float tile = 0;
  GLuint texture = 0;
};

// The six planes of a view's frustum (a point p is inside where
// dot(plane.xyz, p) + plane.w >= 0 for each).
std::array<glm::vec4, 6> Frustum(const glm::mat4& m) {
  // glm stores columns, so m[c][i] over the four columns collects row i.
  auto row = [&m](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  // A point is in view where -w <= x <= w in clip space, so w + x >= 0 gives row 3 plus row 0, and
  // w - x >= 0 gives row 3 minus row 0; y and z follow alike. The planes are not normalised, which
  // InView allows for.
  return {row(3) + row(0), row(3) - row(0), row(3) + row(1),
          row(3) - row(1), row(3) + row(2), row(3) - row(2)};
}

// Whether a mesh's bounding sphere, placed by `model` and widened by `slack`,
// reaches into the frustum.
bool InView(const std::array<glm::vec4, 6>& frustum, const glm::mat4& model, const GlMesh& mesh,
            float slack) {
  const glm::vec3 centre(model * glm::vec4(mesh.centre, 1));
  // The first three columns' lengths are the scales along the axes. The largest keeps the sphere
  // around the mesh under uneven scale: scales 1, 3 and 2 with radius 0.5 and slack 2 give a
  // radius of 3.
  const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                glm::length(glm::vec3(model[2]))});
  const float radius = mesh.radius * scale * slack;
  // The radius is multiplied by the plane normal's length instead of dividing the plane by it. A
  // mesh is rejected only when wholly behind one plane, so one near a corner may pass while out of
  // sight, at the cost of a needless draw.
  for (const glm::vec4& plane : frustum)
    if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius * glm::length(glm::vec3(plane)))
      return false;
  return true;
}

// A skinned model's limbs swing out of its rest pose's sphere; this much
// wider, a sphere keeps them all.
constexpr float kPoseSlack = 2;

void SetFrameUniforms(const GlProgram& program, const CameraView& view, glm::vec3 direction,
                      glm::vec3 light, glm::vec3 ambient, bool fog, glm::vec3 fog_color,
                      glm::vec2 fog_range) {
  // glUniform calls write to the program in use, so this must precede them.
  program.Use();
  glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(view.projection * view.view));
  glUniform3fv(program.Uniform("uEye"), 1, glm::value_ptr(view.position));
  glUniform3fv(program.Uniform("uLightDirection"), 1, glm::value_ptr(direction));
  glUniform3fv(program.Uniform("uLightColor"), 1, glm::value_ptr(light));
  glUniform3fv(program.Uniform("uAmbient"), 1, glm::value_ptr(ambient));
  glUniform3fv(program.Uniform("uFogColor"), 1, glm::value_ptr(fog_color));
  glUniform2fv(program.Uniform("uFogRange"), 1, glm::value_ptr(fog_range));
  glUniform1i(program.Uniform("uFog"), fog ? 1 : 0);
  // The sampler reads texture unit 0, the unit Draw makes active before it binds textures.
  glUniform1i(program.Uniform("uTexture"), 0);
}

}  // namespace

GlRenderer::GlRenderer(std::filesystem::path content_dir) {
  program_ =
      std::make_unique<GlProgram>(gl_shaders::kMeshVertex, gl_shaders::kMeshFragment, "mesh");
  skinned_program_ = std::make_unique<GlProgram>(gl_shaders::kSkinnedMeshVertex,
                                                 gl_shaders::kMeshFragment, "skinned mesh");
  // The buffer's name must exist before the mesh cache is handed it below.
  glGenBuffers(1, &instance_buffer_);
  textures_ = std::make_unique<GlTextureCache>(content_dir);
  meshes_ = std::make_unique<GlMeshCache>(content_dir, instance_buffer_);
}

GlRenderer::~GlRenderer() {
  // The mesh cache was given the instance buffer, so it goes before the buffer does.
  meshes_.reset();
  textures_.reset();
  glDeleteBuffers(1, &instance_buffer_);
}

RenderStats GlRenderer::Render(Engine& engine, glm::ivec2 viewport) {
  RenderStats stats;
  // Poses last one frame: without this, models would stay frozen in the first pose computed, and
  // keys of renderers since destroyed would linger.
  poses_.clear();
  glViewport(0, 0, viewport.x, viewport.y);
  // By depth, then scene order (the order found in).
  std::vector<std::pair<Camera*, std::size_t>> found;
  // The second value numbers the enabled cameras and breaks ties, since std::sort does not keep
  // equal elements in order. Depths 1, 0, 0 are drawn as second, third, first.
  for (Camera* c : engine.FindObjectsOfType<Camera>())
    if (c->enabled()) found.emplace_back(c, found.size());
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return a.first->depth != b.first->depth ? a.first->depth < b.first->depth : a.second < b.second;
  });
  std::vector<Camera*> cameras;
  for (const auto& [c, order] : found) cameras.push_back(c);
  // With no camera nothing else would clear the framebuffer, and the last picture would stay.
  if (cameras.empty()) {
    glClearColor(0.08f, 0.08f, 0.1f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (std::size_t i = 0; i < cameras.size(); ++i)
    DrawCamera(engine, *cameras[i], viewport, i == 0, stats);
  stats.cameras = cameras.size();
  // Purging waits until every camera has drawn, because the batches hold bare texture names.
  textures_->Purge();
  glBindVertexArray(0);
  last_ = stats;
  return stats;
}

void GlRenderer::DrawCamera(Engine& engine, const Camera& camera, glm::ivec2 viewport, bool first,
                            RenderStats& stats) {
  // Only the first camera clears the colour. Later ones clear just the depth, so their objects
  // land on top of the picture so far, whatever its distances were.
  if (first) {
    const glm::vec4 bg = camera.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, bg.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  const CameraView view = CameraView::Of(camera, glm::vec2(viewport));
  Collect(engine, camera, view, stats);

  // Used when no light is enabled. The direction is the way the light travels; the fragment shader
  // negates it to point at the light.
  glm::vec3 direction = glm::normalize(glm::vec3(0.35f, -1, 0.55f));
  glm::vec3 light(0.9f);
  for (DirectionalLight* l : engine.FindObjectsOfType<DirectionalLight>())
    if (l->enabled()) {
      direction = l->transform().forward();
      light = l->color * l->intensity;
      break;
    }
  // Without enabled settings there is a dim grey ambient and no fog; the range is then ignored by
  // the shader.
  glm::vec3 ambient(0.3f), fog_color(0);
  glm::vec2 fog_range(0, 1);
  bool fog = false;
  for (RenderSettings* s : engine.FindObjectsOfType<RenderSettings>())
    if (s->enabled()) {
      ambient = s->ambientColor;
      fog = s->fog;
      fog_color = s->fogColor;
      fog_range = {s->fogStart, s->fogEnd};
      break;
    }
  // With nothing posed, Draw never switches to the skinned program, so its uniforms can stay
  // stale.
  if (!skinned_.empty())
    SetFrameUniforms(*skinned_program_, view, direction, light, ambient, fog, fog_color, fog_range);
  SetFrameUniforms(*program_, view, direction, light, ambient, fog, fog_color, fog_range);
  Draw(stats);
  particles_.Draw(engine, camera, view, *textures_);
}

const std::vector<glm::mat4>& GlRenderer::JointsOf(const SkinnedMeshRenderer& r, const GlMesh& mesh,
                                                   RenderStats& stats) {
  // The first request in a frame inserts an empty vector and fills it below; later cameras get the
  // filled one. The mesh must have a model, which Collect checks before calling.
  auto [it, added] = poses_.try_emplace(&r);
  if (!added) return it->second;
  ModelPose pose(*mesh.model), scratch(*mesh.model);
  if (const Animator* animator = DrivingAnimator(r.entity()))
    PoseFromPlayback(animator->playback(), pose, scratch);
  std::vector<glm::mat4> nodes;
  pose.ModelMatrices(nodes);
  pose.JointMatrices(nodes, it->second);
  // Counted past the early return, so a model seen by three cameras adds one.
  ++stats.skinned;
  return it->second;
}

void GlRenderer::Collect(Engine& engine, const Camera& camera, const CameraView& view,
                         RenderStats& stats) {
  batches_.clear();
  skinned_.clear();
  const std::array<glm::vec4, 6> frustum = Frustum(view.projection * view.view);
  // Maps a key to a position in batches_, not to a pointer, since the vector moves its elements as
  // it grows.
  std::map<std::tuple<const GlMeshPart*, GLuint, bool>, std::size_t> index;
  for (Renderer* r : engine.FindObjectsOfType<Renderer>()) {
    if (!r->enabled()) continue;
    const Entity& e = r->entity();
    if (!camera.DrawsLayer(e.layer())) continue;
    const auto* skin = dynamic_cast<const SkinnedMeshRenderer*>(r);
    const Mesh* mesh = nullptr;
    // A skinned renderer names its mesh itself; others take it from the MeshFilter on the same
    // entity.
    if (skin) {
      mesh = skin->mesh;
    } else if (const MeshFilter* filter = e.GetComponent<MeshFilter>()) {
      mesh = filter->mesh;
    }
    if (!mesh) continue;
    const GlMesh& gl = meshes_->Get(*mesh);
    const glm::mat4 model = e.transform().localToWorld();
    // A skinned renderer whose mesh has no skin is drawn like a plain one. Only posed models are
    // tested against the frustum here; plain meshes go on to their batches.
    const bool posed = skin && gl.model && gl.model->skin;
    // Posed only when some camera sees it.
    if (posed && !InView(frustum, model, gl, kPoseSlack)) continue;
    const std::vector<glm::mat4>* joints = posed ? &JointsOf(*skin, gl, stats) : nullptr;
    const std::vector<Material*>& materials = r->sharedMaterials();
    for (std::size_t p = 0; p < gl.parts.size(); ++p) {
      const GlMeshPart& part = gl.parts[p];
      // A model's part past the renderer's list (or on an empty slot) wears
      // the model's own material; a shape's the last of the list.
      const Material* m = nullptr;
      // With three parts and two materials, a shape's part 2 wears material 1, while a model's
      // part 2 gets null here and falls through to the model's own.
      if (gl.model)
        m = p < materials.size() ? materials[p] : nullptr;
      else if (!materials.empty())
        m = materials[std::min(p, materials.size() - 1)];
      Look look;
      if (m) {
        look.color = m->color();
        // A material without the float counts as whole, so the test below does not drop it.
        look.progress = m->HasFloat(Material::kProgress) ? m->GetFloat(Material::kProgress) : 1.0f;
        look.gloss = std::clamp(m->GetFloat("_Glossiness"), 0.0f, 1.0f);
        // A negative size becomes 0, which the shader reads as the mesh's own coordinates.
        look.tile = std::max(0.0f, m->GetFloat(Material::kTileSize));
        look.texture = textures_->Get(m->mainTexture());
      } else if (gl.model && part.material >= 0 &&
                 static_cast<std::size_t>(part.material) < gl.model->materials.size()) {
        const ModelMaterial& own = gl.model->materials[static_cast<std::size_t>(part.material)];
        look.color = own.color;
        look.texture = textures_->GetFile(own.texture);
      } else {
        look.texture = textures_->white();
      }
      if (look.progress <= 0) continue;  // dissolved away
      // The colour's alpha alone decides the pass; the texture's is not looked at.
      const bool blended = look.color.a < 1;
      std::array<float, GlMeshCache::kInstanceFloats> instance{};
      // The order must match the vertex shaders' inputs: floats 0 to 15 are the matrix by columns,
      // 16 to 19 the colour, 20 to 22 the properties. Anything after that stays zero.
      std::copy_n(glm::value_ptr(model), 16, instance.begin());
      std::copy_n(glm::value_ptr(look.color), 4, instance.begin() + 16);
      instance[20] = look.progress;
      instance[21] = look.gloss;
      instance[22] = look.tile;
      // A part without skinning in a posed model still goes to a batch and follows the entity's
      // matrix alone.
      if (joints && part.skinned) {
        skinned_.push_back(SkinnedDraw{&part, look.texture, blended, instance, joints});
        continue;
      }
      // Colour and floats are left out of the key. A hundred objects sharing a part and a texture
      // make one batch, or two, of 90 and 10, if ten of them are translucent.
      const auto key = std::make_tuple(&part, look.texture, blended);
      auto [it, added] = index.emplace(key, batches_.size());
      if (added) batches_.push_back(Batch{&part, look.texture, blended, {}});
      std::vector<float>& out = batches_[it->second].instances;
      out.insert(out.end(), instance.begin(), instance.end());
    }
  }
  // Opaque batches first, each group in the order met.
  std::vector<Batch> ordered;
  // Blended A, opaque B, blended C become B, A, C. The positions in index no longer hold after
  // this.
  ordered.reserve(batches_.size());
  for (bool blended : {false, true})
    for (Batch& b : batches_)
      if (b.blended == blended) ordered.push_back(std::move(b));
  batches_ = std::move(ordered);
}

void GlRenderer::Draw(RenderStats& stats) {
  instance_data_.clear();
  std::vector<std::size_t> offsets, skinned_offsets;
  for (const Batch& b : batches_) {
    // Offsets are in bytes and match the lists by position, so neither list may be reordered
    // before the draws below. After a first batch of three instances the second starts at 3 *
    // kInstanceFloats * sizeof(float).
    offsets.push_back(instance_data_.size() * sizeof(float));
    instance_data_.insert(instance_data_.end(), b.instances.begin(), b.instances.end());
  }
  for (const SkinnedDraw& d : skinned_) {
    skinned_offsets.push_back(instance_data_.size() * sizeof(float));
    instance_data_.insert(instance_data_.end(), d.instance.begin(), d.instance.end());
  }
  glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
  // Replaces the whole store for each camera, so the driver need not wait for earlier draws still
  // reading the old one.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instance_data_.size() * sizeof(float)),
               instance_data_.data(), GL_STREAM_DRAW);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Clockwise triangles are the front ones, against GL's default; a mesh wound the other way would
  // have its near side culled.
  glFrontFace(GL_CW);
  glActiveTexture(GL_TEXTURE0);
  auto blend = [](bool blended) {
    if (blended) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      // Translucent surfaces are tested against depth but do not write it, or they would hide
      // other translucent ones drawn behind them later.
      glDepthMask(GL_FALSE);
    } else {
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
    }
  };
  const GLint joints_at = skinned_program_->Uniform("uJoints");
  // Each pass draws batches and then skinned parts, so opaque skinned models are down before the
  // first blended batch.
  for (bool blended : {false, true}) {
    blend(blended);
    // Needed in the second pass too, since skinned draws may have switched programs.
    program_->Use();
    for (std::size_t i = 0; i < batches_.size(); ++i) {
      const Batch& b = batches_[i];
      if (b.blended != blended) continue;
      // OpenGL 3.3 has no base instance for a draw, so the instance attributes are pointed at the
      // batch's own offset instead.
      GlMeshCache::PointInstances(*b.part, offsets[i]);
      glBindTexture(GL_TEXTURE_2D, b.texture);
      const auto count = static_cast<GLsizei>(b.instances.size() / GlMeshCache::kInstanceFloats);
      glDrawElementsInstanced(GL_TRIANGLES, b.part->indexCount, GL_UNSIGNED_INT, nullptr, count);
      ++stats.drawCalls;
      stats.objects += static_cast<std::size_t>(count);
      stats.triangles +=
          static_cast<std::size_t>(b.part->indexCount / 3) * static_cast<std::size_t>(count);
    }
    // Remembers whose matrices uJoints holds. A model's parts are added one after another, so four
    // opaque parts need one upload for four draws.
    const std::vector<glm::mat4>* loaded = nullptr;
    bool used = false;
    for (std::size_t i = 0; i < skinned_.size(); ++i) {
      const SkinnedDraw& d = skinned_[i];
      if (d.blended != blended) continue;
      if (!used) skinned_program_->Use();
      used = true;
      if (d.joints != loaded) {
        glUniformMatrix4fv(joints_at, static_cast<GLsizei>(d.joints->size()), GL_FALSE,
                           glm::value_ptr(d.joints->front()));
        loaded = d.joints;
      }
      GlMeshCache::PointInstances(*d.part, skinned_offsets[i]);
      glBindTexture(GL_TEXTURE_2D, d.texture);
      glDrawElementsInstanced(GL_TRIANGLES, d.part->indexCount, GL_UNSIGNED_INT, nullptr, 1);
      ++stats.drawCalls;
      ++stats.objects;
      stats.triangles += static_cast<std::size_t>(d.part->indexCount / 3);
    }
  }
  // glClear obeys the depth mask: left off, it would keep a following depth clear from taking
  // effect.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
}

}  // namespace sl
