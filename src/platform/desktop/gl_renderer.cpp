/*
 * Draws a frame by going through the enabled cameras from lowest depth to highest. For each camera
 * it sets the light and fog uniforms, gathers the visible mesh parts into batches, uploads the
 * batches' per-instance floats into one shared buffer, and issues one instanced draw per batch.
 * The batch list and the float array are members refilled for each camera, so gathering must come
 * before drawing. A GL context must be current from construction to destruction.
 */
#include "platform/desktop/gl_renderer.h"

#include <algorithm>
#include <map>
#include <tuple>

#include <glm/gtc/type_ptr.hpp>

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
#include "platform/render/texture.h"

namespace sl {

// One instanced draw. The part pointer leads into a mesh held by the mesh cache, so it is good
// only while that mesh stays in place. Each instance adds 24 floats: 16 of model matrix, 4 of
// colour, then progress, gloss and two zeros.
struct GlRenderer::Batch {
  const GlMeshPart* part = nullptr;
  GLuint texture = 0;
  bool blended = false;
  std::vector<float> instances;
};

GlRenderer::GlRenderer(std::filesystem::path content_dir) {
  program_ =
      std::make_unique<GlProgram>(gl_shaders::kMeshVertex, gl_shaders::kMeshFragment, "mesh");
  glGenBuffers(1, &instance_buffer_);
  textures_ = std::make_unique<GlTextureCache>(content_dir);
  meshes_ = std::make_unique<GlMeshCache>(content_dir, instance_buffer_);
}

GlRenderer::~GlRenderer() {
  // The mesh cache was handed the instance buffer, so it goes before the buffer is deleted.
  meshes_.reset();
  textures_.reset();
  glDeleteBuffers(1, &instance_buffer_);
}

RenderStats GlRenderer::Render(Engine& engine, glm::ivec2 viewport) {
  RenderStats stats;
  glViewport(0, 0, viewport.x, viewport.y);
  // By depth, then scene order (the order found in).
  std::vector<std::pair<Camera*, std::size_t>> found;
  for (Camera* c : engine.FindObjectsOfType<Camera>())
    if (c->enabled()) found.emplace_back(c, found.size());
  // std::sort is not stable, so the index found breaks ties. Depths 1, 0, 1 give the second
  // camera, then the first, then the third.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return a.first->depth != b.first->depth ? a.first->depth < b.first->depth : a.second < b.second;
  });
  std::vector<Camera*> cameras;
  for (const auto& [c, order] : found) cameras.push_back(c);
  if (cameras.empty()) {
    glClearColor(0.08f, 0.08f, 0.1f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (std::size_t i = 0; i < cameras.size(); ++i)
    DrawCamera(engine, *cameras[i], viewport, i == 0, stats);
  stats.cameras = cameras.size();
  // Purging waits until the last camera is drawn, because batches hold bare texture names.
  textures_->Purge();
  glBindVertexArray(0);
  return stats;
}

void GlRenderer::DrawCamera(Engine& engine, const Camera& camera, glm::ivec2 viewport, bool first,
                            RenderStats& stats) {
  if (first) {
    const glm::vec4 bg = camera.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, bg.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    // Later cameras keep the picture so far and clear only depth, so that they draw over it
    // instead of being hidden by it.
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  const CameraView view = CameraView::Of(camera, glm::vec2(viewport));
  Collect(engine, camera);

  program_->Use();
  glUniformMatrix4fv(program_->Uniform("uViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(view.projection * view.view));
  glUniform3fv(program_->Uniform("uEye"), 1, glm::value_ptr(view.position));
  // Used when no directional light is enabled. The shader takes the direction without normalizing
  // it, so it has to be a unit vector here.
  glm::vec3 direction = glm::normalize(glm::vec3(0.35f, -1, 0.55f));
  glm::vec3 light(0.9f);
  for (DirectionalLight* l : engine.FindObjectsOfType<DirectionalLight>())
    if (l->enabled()) {
      direction = l->transform().forward();
      light = l->color * l->intensity;
      break;
    }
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
  glUniform3fv(program_->Uniform("uLightDirection"), 1, glm::value_ptr(direction));
  glUniform3fv(program_->Uniform("uLightColor"), 1, glm::value_ptr(light));
  glUniform3fv(program_->Uniform("uAmbient"), 1, glm::value_ptr(ambient));
  glUniform3fv(program_->Uniform("uFogColor"), 1, glm::value_ptr(fog_color));
  glUniform2fv(program_->Uniform("uFogRange"), 1, glm::value_ptr(fog_range));
  glUniform1i(program_->Uniform("uFog"), fog ? 1 : 0);
  // Sampler value 0 means texture unit 0, the unit on which Draw binds each batch's texture.
  glUniform1i(program_->Uniform("uTexture"), 0);
  Draw(view, stats);
}

void GlRenderer::Collect(Engine& engine, const Camera& camera) {
  batches_.clear();
  // Maps a part, texture and blend flag to a position in batches_. Three objects of one part and
  // texture, one of them with alpha 0.5, give two batches of 48 and 24 floats.
  std::map<std::tuple<const GlMeshPart*, GLuint, bool>, std::size_t> index;
  for (Renderer* r : engine.FindObjectsOfType<Renderer>()) {
    if (!r->enabled()) continue;
    const Entity& e = r->entity();
    if (!camera.DrawsLayer(e.layer())) continue;
    const MeshFilter* filter = e.GetComponent<MeshFilter>();
    if (!filter || !filter->mesh) continue;
    const GlMesh& mesh = meshes_->Get(*filter->mesh);
    const glm::mat4 model = e.transform().localToWorld();
    const std::vector<Material*>& materials = r->sharedMaterials();
    for (std::size_t p = 0; p < mesh.parts.size(); ++p) {
      // With two materials, part 3 takes min(3, 1), the second one.
      const Material* m =
          materials.empty() ? nullptr : materials[std::min(p, materials.size() - 1)];
      const glm::vec4 color = m ? m->color() : glm::vec4(1);
      const float progress =
          m && m->HasFloat(Material::kProgress) ? m->GetFloat(Material::kProgress) : 1.0f;
      if (progress <= 0) continue;  // dissolved away
      const GLuint texture = textures_->Get(m ? m->mainTexture() : nullptr);
      const bool blended = color.a < 1;
      const auto key = std::make_tuple(&mesh.parts[p], texture, blended);
      auto [it, added] = index.emplace(key, batches_.size());
      if (added) batches_.push_back(Batch{&mesh.parts[p], texture, blended, {}});
      std::vector<float>& out = batches_[it->second].instances;
      out.insert(out.end(), glm::value_ptr(model), glm::value_ptr(model) + 16);
      out.insert(out.end(), glm::value_ptr(color), glm::value_ptr(color) + 4);
      // Gloss is kept to 0..1 because the shader uses it both as a factor and in an exponent. The
      // two zeros stored after it fill up the vec4.
      const float gloss = m ? std::clamp(m->GetFloat("_Glossiness"), 0.0f, 1.0f) : 0.0f;
      out.insert(out.end(), {progress, gloss, 0.0f, 0.0f});
    }
  }
  // Opaque batches first, each group in the order met.
  std::vector<Batch> ordered;
  ordered.reserve(batches_.size());
  for (bool blended : {false, true})
    for (Batch& b : batches_)
      if (b.blended == blended) ordered.push_back(std::move(b));
  batches_ = std::move(ordered);
}

void GlRenderer::Draw(const CameraView& /*view*/, RenderStats& stats) {
  instance_data_.clear();
  std::vector<std::size_t> offsets;
  for (const Batch& b : batches_) {
    // Byte offset of this batch in the shared buffer: after a batch of two instances, 48 floats,
    // the next begins at byte 192.
    offsets.push_back(instance_data_.size() * sizeof(float));
    instance_data_.insert(instance_data_.end(), b.instances.begin(), b.instances.end());
  }
  glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instance_data_.size() * sizeof(float)),
               instance_data_.data(), GL_STREAM_DRAW);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Clockwise is front, as the meshes are wound; GL's default is the opposite.
  glFrontFace(GL_CW);
  glActiveTexture(GL_TEXTURE0);
  for (std::size_t i = 0; i < batches_.size(); ++i) {
    const Batch& b = batches_[i];
    if (b.blended) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      // Blended surfaces are tested against depth but do not write it, so one does not hide
      // another drawn after it.
      glDepthMask(GL_FALSE);
    } else {
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
    }
    GlMeshCache::PointInstances(*b.part, offsets[i]);
    glBindTexture(GL_TEXTURE_2D, b.texture);
    const auto count = static_cast<GLsizei>(b.instances.size() / GlMeshCache::kInstanceFloats);
    glDrawElementsInstanced(GL_TRIANGLES, b.part->indexCount, GL_UNSIGNED_INT, nullptr, count);
    ++stats.drawCalls;
    stats.objects += static_cast<std::size_t>(count);
    stats.triangles +=
        static_cast<std::size_t>(b.part->indexCount / 3) * static_cast<std::size_t>(count);
  }
  // glClear obeys the depth mask, so with it left off the next camera's depth clear would do
  // nothing.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
}

}  // namespace sl
