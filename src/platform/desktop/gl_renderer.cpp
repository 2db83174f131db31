#include "platform/desktop/gl_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/animation/animator.h"
#include "platform/animation/model_pose.h"
#include "platform/core/engine.h"
#include "platform/desktop/desktop_error.h"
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

struct GlRenderer::Batch {
  const GlMeshPart* part = nullptr;
  GLuint texture = 0;
  bool blended = false;
  std::vector<float> instances;
};

struct GlRenderer::SkinnedDraw {
  const GlMeshPart* part = nullptr;
  GLuint texture = 0;
  bool blended = false;
  std::array<float, GlMeshCache::kInstanceFloats> instance{};
  const std::vector<glm::mat4>* joints = nullptr;
};

struct GlRenderer::DrawList {
  std::vector<Batch> batches;
  std::vector<SkinnedDraw> skinned;
};

struct GlRenderer::Lit {
  std::unique_ptr<GlProgram> mesh;
  std::unique_ptr<GlProgram> skinned;
};

// The frame's light and look, read once from the scene; colours linear.
struct GlRenderer::FrameLook {
  glm::vec3 direction{0, -1, 0};
  glm::vec3 light{0};
  glm::vec3 skyAmbient{0}, groundAmbient{0};
  bool fog = false;
  glm::vec3 fogColor{0};
  glm::vec2 fogRange{0, 1};
  bool sky = false;
  glm::vec3 zenith{0}, horizon{0};
  float sunSize = 0, sunGlow = 0, cloudCover = 0, exposure = 1, shadowDistance = 60;
  float time = 0;
  RenderQuality quality;
  bool shadows = false;  // the sun casts, and the quality has shadows
  float shadowStrength = 1, shadowBias = 1, shadowNormalBias = 1.5f;
};

struct GlRenderer::Shadow {
  GLuint fbo = 0;
  GLuint map = 0;
  int size = 0;
  bool on = false;  // drawn this frame
  glm::mat4 viewProjection{1};
  glm::mat4 lookup{1};  // world to the map's 0..1 coordinates and depth
  float texel = 0;      // metres a texel
  float depthRange = 1;  // metres from the map's depth 0 to 1
  glm::vec3 eye{0};
  float distance = 60;
};

RenderQuality RenderQuality::OfLevel(int level) {
  switch (level) {
    case RenderSettings::kLowQuality:
      return {0, 0, 0.75f};
    case RenderSettings::kMediumQuality:
      return {1024, 4, 1};
    default:
      return {2048, 9, 1};
  }
}

namespace {

// How a part is drawn: its material's or its model's own.
struct Look {
  glm::vec4 color{1};  // linear
  float progress = 1;
  float gloss = 0;
  float tile = 0;
  GLuint texture = 0;
};

float Decode(float c) {
  c = std::clamp(c, 0.0f, 1.0f);
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// A colour as the scene writes it (sRGB) in linear light.
glm::vec3 Linear(glm::vec3 c) {
  return {Decode(c.r), Decode(c.g), Decode(c.b)};
}

// The six planes of a view's frustum (a point p is inside where
// dot(plane.xyz, p) + plane.w >= 0 for each).
std::array<glm::vec4, 6> Frustum(const glm::mat4& m) {
  auto row = [&m](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  return {row(3) + row(0), row(3) - row(0), row(3) + row(1),
          row(3) - row(1), row(3) + row(2), row(3) - row(2)};
}

// Whether a mesh's bounding sphere, placed by `model` and widened by `slack`,
// reaches into the frustum.
bool InView(const std::array<glm::vec4, 6>& frustum, const glm::mat4& model, const GlMesh& mesh,
            float slack) {
  const glm::vec3 centre(model * glm::vec4(mesh.centre, 1));
  const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                glm::length(glm::vec3(model[2]))});
  const float radius = mesh.radius * scale * slack;
  for (const glm::vec4& plane : frustum)
    if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius * glm::length(glm::vec3(plane)))
      return false;
  return true;
}

// A skinned model's limbs swing out of its rest pose's sphere; this much
// wider, a sphere keeps them all.
constexpr float kPoseSlack = 2;

// Casters this far beyond the shadowed slice towards the sun still cast
// into it (a tall tree behind the view).
constexpr float kCasterReach = 40;

// The material texture's unit, and the shadow map's.
constexpr GLint kTextureUnit = 0;
constexpr GLint kShadowUnit = 1;

std::unique_ptr<GlProgram> Program(const std::string& vertex, const std::string& fragment,
                                   const std::string& name) {
  return std::make_unique<GlProgram>(vertex.c_str(), fragment.c_str(), name);
}

// Fills a GlRenderer::FrameLook (private, hence auto).
void ReadLook(Engine& engine, auto& look) {
  look = {};
  look.direction = glm::normalize(glm::vec3(0.35f, -1, 0.55f));
  look.light = Linear(glm::vec3(0.9f));
  bool casts = false;
  for (DirectionalLight* l : engine.FindObjectsOfType<DirectionalLight>())
    if (l->enabled()) {
      look.direction = l->transform().forward();
      look.light = Linear(l->color) * l->intensity;
      casts = l->shadows && l->intensity > 0 && l->shadowStrength > 0;
      look.shadowStrength = std::clamp(l->shadowStrength, 0.0f, 1.0f);
      look.shadowBias = std::max(0.0f, l->shadowBias);
      look.shadowNormalBias = std::max(0.0f, l->shadowNormalBias);
      break;
    }
  look.skyAmbient = look.groundAmbient = Linear(glm::vec3(0.3f));
  int level = RenderSettings::kDefaultQuality;
  for (RenderSettings* s : engine.FindObjectsOfType<RenderSettings>())
    if (s->enabled()) {
      look.skyAmbient = Linear(s->ambientSkyColor);
      look.groundAmbient = Linear(s->ambientGroundColor);
      look.fog = s->fog;
      look.fogColor = Linear(s->fogColor);
      look.fogRange = {s->fogStart, s->fogEnd};
      look.sky = s->sky;
      look.zenith = Linear(s->skyZenithColor);
      look.horizon = Linear(s->skyHorizonColor);
      look.sunSize = std::max(0.0f, s->sunSize);
      look.sunGlow = std::max(0.0f, s->sunGlow);
      look.cloudCover = std::clamp(s->cloudCover, 0.0f, 1.0f);
      look.exposure = s->exposure > 0 ? s->exposure : 1.0f;
      look.shadowDistance = std::max(1.0f, s->shadowDistance);
      level = s->quality;
      break;
    }
  look.quality = RenderQuality::OfLevel(level);
  look.shadows = casts && look.quality.shadowMapSize > 0;
  // Kept small, so the waves and clouds stay smooth in single precision.
  look.time = static_cast<float>(std::fmod(engine.time().time, 3600.0));
}

}  // namespace

GlRenderer::GlRenderer(std::filesystem::path content_dir)
    : list_(std::make_unique<DrawList>()),
      look_(std::make_unique<FrameLook>()),
      shadow_(std::make_unique<Shadow>()) {
  // Every quality's programs are built now, so a shader that does not build
  // fails here rather than in the middle of a frame.
  for (int level : {RenderSettings::kLowQuality, RenderSettings::kMediumQuality,
                    RenderSettings::kHighQuality})
    LitPrograms(RenderQuality::OfLevel(level).shadowTaps);
  depth_program_ =
      Program(gl_shaders::MeshVertex(false, true), gl_shaders::DepthFragment(), "shadow map");
  skinned_depth_program_ = Program(gl_shaders::MeshVertex(true, true), gl_shaders::DepthFragment(),
                                   "skinned shadow map");
  sky_program_ = Program(gl_shaders::SkyVertex(), gl_shaders::SkyFragment(), "sky");
  glGenBuffers(1, &instance_buffer_);
  glGenVertexArrays(1, &empty_vao_);
  textures_ = std::make_unique<GlTextureCache>(content_dir);
  meshes_ = std::make_unique<GlMeshCache>(content_dir, instance_buffer_);
}

GlRenderer::~GlRenderer() {
  meshes_.reset();
  textures_.reset();
  glDeleteBuffers(1, &instance_buffer_);
  glDeleteVertexArrays(1, &empty_vao_);
  if (shadow_->fbo) glDeleteFramebuffers(1, &shadow_->fbo);
  if (shadow_->map) glDeleteTextures(1, &shadow_->map);
  if (world_fbo_) glDeleteFramebuffers(1, &world_fbo_);
  if (world_color_) glDeleteRenderbuffers(1, &world_color_);
  if (world_depth_) glDeleteRenderbuffers(1, &world_depth_);
}

const GlRenderer::Lit& GlRenderer::LitPrograms(int taps) {
  std::unique_ptr<Lit>& lit = lit_[taps];
  if (!lit) {
    auto made = std::make_unique<Lit>();
    const std::string fragment = gl_shaders::MeshFragment(taps);
    made->mesh = Program(gl_shaders::MeshVertex(false, false), fragment, "mesh");
    made->skinned = Program(gl_shaders::MeshVertex(true, false), fragment, "skinned mesh");
    lit = std::move(made);
  }
  return *lit;
}

RenderStats GlRenderer::Render(Engine& engine, glm::ivec2 viewport) {
  RenderStats stats;
  poses_.clear();
  ReadLook(engine, *look_);
  shadow_->on = false;
  viewport_ = glm::max(viewport, glm::ivec2(1));
  const float scale = std::clamp(look_->quality.renderScale, 0.25f, 1.0f);
  target_ = scale < 1 ? glm::max(glm::ivec2(glm::round(glm::vec2(viewport_) * scale)),
                                 glm::ivec2(1))
                      : viewport_;
  stats.worldPixels = target_;
  // The shaders encode for the screen themselves.
  glDisable(GL_FRAMEBUFFER_SRGB);
  // By depth, then scene order (the order found in).
  std::vector<std::pair<Camera*, std::size_t>> found;
  for (Camera* c : engine.FindObjectsOfType<Camera>())
    if (c->enabled()) found.emplace_back(c, found.size());
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return a.first->depth != b.first->depth ? a.first->depth < b.first->depth : a.second < b.second;
  });
  BindWorldTarget();
  if (found.empty()) {
    glClearColor(0.08f, 0.08f, 0.1f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (std::size_t i = 0; i < found.size(); ++i)
    DrawCamera(engine, *found[i].first, viewport_, i == 0, stats);
  stats.cameras = found.size();
  if (target_ != viewport_) {
    // The world stretched over the screen; the canvas then draws at the
    // screen's own pixels.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, world_fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, target_.x, target_.y, 0, 0, viewport_.x, viewport_.y,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  glViewport(0, 0, viewport_.x, viewport_.y);
  textures_->Purge();
  glBindVertexArray(0);
  last_ = stats;
  return stats;
}

void GlRenderer::BindWorldTarget() {
  if (target_ == viewport_) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, viewport_.x, viewport_.y);
    return;
  }
  if (!world_fbo_) {
    glGenFramebuffers(1, &world_fbo_);
    glGenRenderbuffers(1, &world_color_);
    glGenRenderbuffers(1, &world_depth_);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, world_fbo_);
  if (world_size_ != target_) {
    glBindRenderbuffer(GL_RENDERBUFFER, world_color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, target_.x, target_.y);
    glBindRenderbuffer(GL_RENDERBUFFER, world_depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, target_.x, target_.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, world_color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, world_depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      throw DesktopError("the world's framebuffer of " + std::to_string(target_.x) + "x" +
                         std::to_string(target_.y) + " cannot be drawn into");
    world_size_ = target_;
  }
  glViewport(0, 0, target_.x, target_.y);
}

void GlRenderer::DrawCamera(Engine& engine, const Camera& camera, glm::ivec2 viewport, bool first,
                            RenderStats& stats) {
  const CameraView view = CameraView::Of(camera, glm::vec2(viewport));
  const bool sky = first && look_->sky;
  if (first) {
    if (DrawShadowMap(engine, camera, view, stats)) BindWorldTarget();
    if (sky) {
      glClear(GL_DEPTH_BUFFER_BIT);  // the sky covers whatever nothing else does
    } else {
      const glm::vec4 bg = camera.backgroundColor;
      glClearColor(bg.r, bg.g, bg.b, bg.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
  } else {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  Collect(engine, camera, Frustum(view.projection * view.view), false, *list_, stats);
  Upload(*list_);
  const Lit& lit = LitPrograms(shadow_->on ? look_->quality.shadowTaps : 0);
  SetLookUniforms(*lit.mesh, view);
  if (!list_->skinned.empty()) SetLookUniforms(*lit.skinned, view);
  if (shadow_->on) {
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadow_->map);
  }
  glActiveTexture(GL_TEXTURE0 + kTextureUnit);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  DrawPass(*list_, false, *lit.mesh, *lit.skinned, true, stats.drawCalls, stats.objects,
           stats.triangles);
  if (sky) DrawSky(view, stats);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawPass(*list_, true, *lit.mesh, *lit.skinned, true, stats.drawCalls, stats.objects,
           stats.triangles);
  // Effects drawn into the world (its depth still bound) go here, after
  // its blended surfaces and before the next camera clears the depth.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
}

bool GlRenderer::DrawShadowMap(Engine& engine, const Camera& camera, const CameraView& view,
                               RenderStats& stats) {
  Shadow& s = *shadow_;
  const FrameLook& look = *look_;
  if (!look.shadows) return false;
  const int size = look.quality.shadowMapSize;
  if (s.size != size) {
    if (!s.map) {
      glGenTextures(1, &s.map);
      glGenFramebuffers(1, &s.fbo);
    }
    glBindTexture(GL_TEXTURE_2D, s.map);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    // Compared as it is sampled, and the four nearest answers blended: each
    // tap is already a 2 x 2 filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, s.map, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      throw DesktopError("the shadow map of " + std::to_string(size) + " texels cannot be drawn into");
    s.size = size;
  }
  // The slice of the view from its near plane to the shadow distance, and a
  // sphere round it along the view's axis: a sphere's size stays the same
  // however the view turns, and so does a texel's.
  const float n = view.nearPlane;
  const float f = std::max(n + 0.01f, std::min(view.farPlane, look.shadowDistance));
  const float tx = 1 / view.projection[0][0], ty = 1 / view.projection[1][1];
  const float corner = tx * tx + ty * ty;  // a corner's offset from the axis, squared, a metre deep
  const float along = std::min(f, (f + n) * (1 + corner) / 2);
  const float radius = std::ceil(std::max(std::sqrt((along - n) * (along - n) + n * n * corner),
                                          std::sqrt((f - along) * (f - along) + f * f * corner)));
  const glm::vec3 centre = view.position + camera.transform().forward() * along;
  const glm::vec3 dir = look.direction;
  const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
  const glm::mat4 turn = glm::lookAtRH(glm::vec3(0), dir, up);
  glm::vec3 c(turn * glm::vec4(centre, 1));
  // Moved in whole texels only, so the texels stay on the ground as the
  // view moves and the shadows' edges do not crawl.
  s.texel = 2 * radius / static_cast<float>(size);
  c.x = std::floor(c.x / s.texel) * s.texel;
  c.y = std::floor(c.y / s.texel) * s.texel;
  const float depth = -c.z;  // of the centre, along the sunlight
  const float reach = std::max(kCasterReach, radius);
  s.depthRange = 2 * radius + reach;
  s.viewProjection = glm::orthoRH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                     depth - radius - reach, depth + radius) *
                     turn;
  const glm::mat4 to_texture =
      glm::translate(glm::mat4(1), glm::vec3(0.5f)) * glm::scale(glm::mat4(1), glm::vec3(0.5f));
  s.lookup = to_texture * s.viewProjection;
  s.eye = view.position;
  s.distance = f;

  DrawList& list = *list_;
  Collect(engine, camera, Frustum(s.viewProjection), true, list, stats);
  Upload(list);
  glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
  glViewport(0, 0, size, size);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // Both sides cast, so an open shape (a plane, a sheet) shadows too; the
  // slope-scaled offset keeps a surface at a glancing sun off its own shadow.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  for (const GlProgram* p : {depth_program_.get(), skinned_depth_program_.get()}) {
    p->Use();
    glUniformMatrix4fv(p->Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(s.viewProjection));
  }
  DrawPass(list, false, *depth_program_, *skinned_depth_program_, false, stats.shadowDrawCalls,
           stats.shadowObjects, stats.shadowTriangles);
  glDisable(GL_POLYGON_OFFSET_FILL);
  stats.shadowMapSize = size;
  s.on = true;
  return true;
}

void GlRenderer::SetLookUniforms(const GlProgram& program, const CameraView& view) const {
  const FrameLook& look = *look_;
  program.Use();
  glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(view.projection * view.view));
  glUniform3fv(program.Uniform("uEye"), 1, glm::value_ptr(view.position));
  glUniform3fv(program.Uniform("uLightDirection"), 1, glm::value_ptr(look.direction));
  glUniform3fv(program.Uniform("uLightColor"), 1, glm::value_ptr(look.light));
  glUniform3fv(program.Uniform("uSkyAmbient"), 1, glm::value_ptr(look.skyAmbient));
  glUniform3fv(program.Uniform("uGroundAmbient"), 1, glm::value_ptr(look.groundAmbient));
  glUniform3fv(program.Uniform("uFogColor"), 1, glm::value_ptr(look.fogColor));
  glUniform2fv(program.Uniform("uFogRange"), 1, glm::value_ptr(look.fogRange));
  glUniform1i(program.Uniform("uFog"), look.fog ? 1 : 0);
  glUniform3fv(program.Uniform("uSkyZenith"), 1, glm::value_ptr(look.zenith));
  glUniform3fv(program.Uniform("uSkyHorizon"), 1, glm::value_ptr(look.horizon));
  glUniform1f(program.Uniform("uSunGlow"), look.sunGlow);
  glUniform1f(program.Uniform("uExposure"), look.exposure);
  glUniform1f(program.Uniform("uTime"), look.time);
  glUniform1i(program.Uniform("uTexture"), kTextureUnit);
  if (shadow_->on) {
    const Shadow& s = *shadow_;
    glUniform1i(program.Uniform("uShadowMap"), kShadowUnit);
    glUniformMatrix4fv(program.Uniform("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(s.lookup));
    const glm::vec4 params(look.shadowNormalBias * s.texel,
                           look.shadowBias * s.texel / s.depthRange, look.shadowStrength,
                           1.0f / static_cast<float>(s.size));
    glUniform4fv(program.Uniform("uShadow"), 1, glm::value_ptr(params));
    const glm::vec4 reach(s.eye, s.distance);
    glUniform4fv(program.Uniform("uShadowReach"), 1, glm::value_ptr(reach));
  }
}

void GlRenderer::DrawSky(const CameraView& view, RenderStats& stats) {
  const FrameLook& look = *look_;
  SetLookUniforms(*sky_program_, view);
  const glm::mat4 inverse = glm::inverse(view.projection * view.view);
  glUniformMatrix4fv(sky_program_->Uniform("uInverseViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(inverse));
  const float radius = glm::radians(look.sunSize * 0.5f);
  // No disc: an edge no direction reaches.
  const glm::vec2 disc = radius > 0 ? glm::vec2(std::cos(radius * 1.3f), std::cos(radius))
                                    : glm::vec2(2, 3);
  glUniform2fv(sky_program_->Uniform("uSunDisc"), 1, glm::value_ptr(disc));
  glUniform1f(sky_program_->Uniform("uCloudCover"), look.cloudCover);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glBindVertexArray(empty_vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  ++stats.drawCalls;
}

const std::vector<glm::mat4>& GlRenderer::JointsOf(const SkinnedMeshRenderer& r, const GlMesh& mesh,
                                                   RenderStats& stats) {
  auto [it, added] = poses_.try_emplace(&r);
  if (!added) return it->second;
  ModelPose pose(*mesh.model), scratch(*mesh.model);
  if (const Animator* animator = DrivingAnimator(r.entity()))
    PoseFromPlayback(animator->playback(), pose, scratch);
  std::vector<glm::mat4> nodes;
  pose.ModelMatrices(nodes);
  pose.JointMatrices(nodes, it->second);
  ++stats.skinned;
  return it->second;
}

void GlRenderer::Collect(Engine& engine, const Camera& camera,
                         const std::array<glm::vec4, 6>& frustum, bool casters, DrawList& out,
                         RenderStats& stats) {
  out.batches.clear();
  out.skinned.clear();
  std::map<std::tuple<const GlMeshPart*, GLuint, bool>, std::size_t> index;
  for (Renderer* r : engine.FindObjectsOfType<Renderer>()) {
    if (!r->enabled()) continue;
    const Entity& e = r->entity();
    if (!camera.DrawsLayer(e.layer())) continue;
    const auto* skin = dynamic_cast<const SkinnedMeshRenderer*>(r);
    const Mesh* mesh = nullptr;
    if (skin) {
      mesh = skin->mesh;
    } else if (const MeshFilter* filter = e.GetComponent<MeshFilter>()) {
      mesh = filter->mesh;
    }
    if (!mesh) continue;
    const GlMesh& gl = meshes_->Get(*mesh);
    const glm::mat4 model = e.transform().localToWorld();
    const bool posed = skin && gl.model && gl.model->skin;
    // Posed only when some pass sees it.
    if (!InView(frustum, model, gl, posed ? kPoseSlack : 1)) continue;
    const std::vector<glm::mat4>* joints = posed ? &JointsOf(*skin, gl, stats) : nullptr;
    const std::vector<Material*>& materials = r->sharedMaterials();
    for (std::size_t p = 0; p < gl.parts.size(); ++p) {
      const GlMeshPart& part = gl.parts[p];
      // A model's part past the renderer's list (or on an empty slot) wears
      // the model's own material; a shape's the last of the list.
      const Material* m = nullptr;
      if (gl.model)
        m = p < materials.size() ? materials[p] : nullptr;
      else if (!materials.empty())
        m = materials[std::min(p, materials.size() - 1)];
      Look look;
      const ModelMaterial* own = nullptr;
      if (m) {
        const glm::vec4 c = m->color();
        look.color = glm::vec4(Linear(glm::vec3(c)), c.a);
        look.progress = m->HasFloat(Material::kProgress) ? m->GetFloat(Material::kProgress) : 1.0f;
        look.gloss = std::clamp(m->GetFloat("_Glossiness"), 0.0f, 1.0f);
        look.tile = std::max(0.0f, m->GetFloat(Material::kTileSize));
      } else if (gl.model && part.material >= 0 &&
                 static_cast<std::size_t>(part.material) < gl.model->materials.size()) {
        own = &gl.model->materials[static_cast<std::size_t>(part.material)];
        look.color = own->color;  // a model file's colours are linear already
      }
      if (look.progress <= 0) continue;  // dissolved away
      const bool blended = look.color.a < 1;
      if (casters && blended) continue;  // what light passes through casts nothing
      if (casters)
        look.texture = 0;
      else if (m)
        look.texture = textures_->Get(m->mainTexture(), GlTextureCache::Use::kSurface);
      else if (own)
        look.texture = textures_->GetFile(own->texture, GlTextureCache::Use::kSurface);
      else
        look.texture = textures_->white();
      std::array<float, GlMeshCache::kInstanceFloats> instance{};
      std::copy_n(glm::value_ptr(model), 16, instance.begin());
      std::copy_n(glm::value_ptr(look.color), 4, instance.begin() + 16);
      instance[20] = look.progress;
      instance[21] = look.gloss;
      instance[22] = look.tile;
      if (joints && part.skinned) {
        out.skinned.push_back(SkinnedDraw{&part, look.texture, blended, instance, joints});
        continue;
      }
      const auto key = std::make_tuple(&part, look.texture, blended);
      auto [it, added] = index.emplace(key, out.batches.size());
      if (added) out.batches.push_back(Batch{&part, look.texture, blended, {}});
      std::vector<float>& into = out.batches[it->second].instances;
      into.insert(into.end(), instance.begin(), instance.end());
    }
  }
  // Opaque batches first, each group in the order met.
  std::stable_partition(out.batches.begin(), out.batches.end(),
                        [](const Batch& b) { return !b.blended; });
}

void GlRenderer::Upload(DrawList& list) {
  instance_data_.clear();
  offsets_.clear();
  skinned_offsets_.clear();
  for (const Batch& b : list.batches) {
    offsets_.push_back(instance_data_.size() * sizeof(float));
    instance_data_.insert(instance_data_.end(), b.instances.begin(), b.instances.end());
  }
  for (const SkinnedDraw& d : list.skinned) {
    skinned_offsets_.push_back(instance_data_.size() * sizeof(float));
    instance_data_.insert(instance_data_.end(), d.instance.begin(), d.instance.end());
  }
  glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instance_data_.size() * sizeof(float)),
               instance_data_.data(), GL_STREAM_DRAW);
}

void GlRenderer::DrawPass(const DrawList& list, bool blended, const GlProgram& program,
                          const GlProgram& skinned, bool textured, std::size_t& calls,
                          std::size_t& objects, std::size_t& triangles) {
  glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
  program.Use();
  for (std::size_t i = 0; i < list.batches.size(); ++i) {
    const Batch& b = list.batches[i];
    if (b.blended != blended) continue;
    GlMeshCache::PointInstances(*b.part, offsets_[i]);
    if (textured) glBindTexture(GL_TEXTURE_2D, b.texture);
    const auto count = static_cast<GLsizei>(b.instances.size() / GlMeshCache::kInstanceFloats);
    glDrawElementsInstanced(GL_TRIANGLES, b.part->indexCount, GL_UNSIGNED_INT, nullptr, count);
    ++calls;
    objects += static_cast<std::size_t>(count);
    triangles += static_cast<std::size_t>(b.part->indexCount / 3) * static_cast<std::size_t>(count);
  }
  const GLint joints_at = skinned.Uniform("uJoints");
  const std::vector<glm::mat4>* loaded = nullptr;
  bool used = false;
  for (std::size_t i = 0; i < list.skinned.size(); ++i) {
    const SkinnedDraw& d = list.skinned[i];
    if (d.blended != blended) continue;
    if (!used) skinned.Use();
    used = true;
    if (d.joints != loaded) {
      glUniformMatrix4fv(joints_at, static_cast<GLsizei>(d.joints->size()), GL_FALSE,
                         glm::value_ptr(d.joints->front()));
      loaded = d.joints;
    }
    GlMeshCache::PointInstances(*d.part, skinned_offsets_[i]);
    if (textured) glBindTexture(GL_TEXTURE_2D, d.texture);
    glDrawElementsInstanced(GL_TRIANGLES, d.part->indexCount, GL_UNSIGNED_INT, nullptr, 1);
    ++calls;
    ++objects;
    triangles += static_cast<std::size_t>(d.part->indexCount / 3);
  }
}

}  // namespace sl
