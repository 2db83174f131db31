/*
 * Turns the effect pool's live particles into two instance streams for one camera: float blocks
 * for solid bodies, and Quad records for flat pictures. Draw makes the GL objects through Init
 * when first needed, works out each particle's colour and world-space axes, then draws the bodies,
 * which write depth, before the quads, which test against it. The quads are sorted so that equal
 * pictures lie side by side and go out in runs. CopyDepth runs between the two passes, so the soft
 * edges see the bodies as well as the scene. One scratch vector, data_, serves both passes in
 * turn, which fixes their order.
 */
#include "platform/desktop/gl_particles.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/engine.h"
#include "platform/desktop/gl_program.h"
#include "platform/desktop/gl_texture_cache.h"
#include "platform/render/camera.h"
#include "platform/render/camera_view.h"
#include "platform/render/directional_light.h"
#include "platform/render/effect_pool.h"
#include "platform/render/render_settings.h"

namespace sl {
namespace {

// The corner runs from -1 to 1 on both axes, so aU and aV are half-extents: the quad spans twice
// their length. Locations 1 to 6 must agree with the attributes table in Draw, and their order
// with the floats it packs.
const char* const kQuadVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 aCentre;
layout(location = 2) in vec3 aU;
layout(location = 3) in vec3 aV;
layout(location = 4) in vec4 aColor;
layout(location = 5) in float aAdditive;
layout(location = 6) in float aSoft;
uniform mat4 uViewProjection;
uniform vec3 uEye;
out vec2 vUv;
out vec4 vColor;
out float vAdditive;
out float vDistance;
out float vSoft;
void main() {
  vec3 p = aCentre + aU * aCorner.x + aV * aCorner.y;
  gl_Position = uViewProjection * vec4(p, 1.0);
  vUv = aCorner * 0.5 + 0.5;
  vColor = aColor;
  vAdditive = aAdditive;
  vDistance = distance(p, uEye);
  vSoft = aSoft;
}
)";

// The picture is premultiplied; the output is too, its alpha only the share
// that covers what is behind, so the additive share adds.
const char* const kQuadFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vAdditive;
in float vDistance;
in float vSoft;
uniform sampler2D uTexture;
uniform sampler2D uDepth;
uniform int uSoft;
uniform vec4 uViewport;
uniform vec2 uClip;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
float Metres(float depth) {
  float z = depth * 2.0 - 1.0;
  return 2.0 * uClip.x * uClip.y / (uClip.y + uClip.x - z * (uClip.y - uClip.x));
}
void main() {
  vec4 t = texture(uTexture, vUv);
  // Soft where it meets the scene: it fades over its last vSoft metres in
  // front of what the scene drew, so a puff never shows a hard line.
  if (uSoft == 1 && vSoft > 0.0) {
    float scene = Metres(texture(uDepth, (gl_FragCoord.xy - uViewport.xy) / uViewport.zw).r);
    t *= clamp((scene - Metres(gl_FragCoord.z)) / vSoft, 0.0, 1.0);
  }
  vec3 lit = t.rgb * vColor.rgb;
  float fog = uFog == 1 ? clamp((vDistance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0) : 0.0;
  float cover = 1.0 - vAdditive;
  vec3 rgb = vColor.a * (mix(lit, uFogColor * t.a, fog) * cover + lit * vAdditive * (1.0 - fog));
  fragColor = vec4(rgb, t.a * vColor.a * cover);
}
)";

// The model matrix arrives as four columns in locations 2 to 5. Normals go through the inverse
// transpose because a body may be scaled unevenly, and the plain matrix would tilt them off the
// surface.
const char* const kBodyVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
out vec3 vWorld;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  gl_Position = uViewProjection * world;
  vNormal = transpose(inverse(mat3(model))) * aNormal;
  vColor = aColor;
  vWorld = world.xyz;
}
)";

// The light direction is the way the light travels, so it is negated to point from the surface to
// the light. The highlight is added after the body's own colour is applied, so it keeps the
// light's colour even on a dark body.
const char* const kBodyFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  vec3 toLight = -normalize(uLightDirection);
  float diffuse = max(dot(n, toLight), 0.0);
  vec3 toEye = normalize(uEye - vWorld);
  float shine = pow(max(dot(reflect(-toLight, n), toEye), 0.0), 24.0) * 0.35;
  fragColor = vec4(vColor.rgb * (uAmbient + uLightColor * diffuse) + uLightColor * shine, 1.0);
}
)";

// Centre, u and v (3 each), colour (4), additive and soft (1 each): 3 + 3 + 3 + 4 + 1 + 1 = 15.
constexpr int kQuadFloats = 15;
// A 4 × 4 matrix and a colour: 16 + 4 = 20.
constexpr int kBodyFloats = 20;

// A soft round spot, white, for emitters without a picture.
std::vector<std::uint8_t> Spot(int side) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(side * side) * 4);
  const float c = static_cast<float>(side) / 2;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      // Distance from the middle to the pixel's centre, as a share of the radius: 0 in the middle,
      // 1 at the edge, more in the corners, which the clamp below turns to 0.
      const float d =
          std::hypot(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c) / c;
      // The power bends the falloff so the spot thins out gently towards its rim: halfway out, 0.5
      // to the power 1.6 is about 0.33, stored as 84.
      const float a = std::pow(std::clamp(1 - d, 0.0f, 1.0f), 1.6f);
      const auto v = static_cast<std::uint8_t>(std::lround(a * 255));
      std::uint8_t* p = &px[static_cast<std::size_t>(y * side + x) * 4];
      p[0] = p[1] = p[2] = p[3] = v;  // premultiplied white
    }
  return px;
}

// Scales the colour bytes by alpha in place, for tightly packed RGBA. Adding 127 before dividing
// rounds to the nearest value: 200 at alpha 128 gives (25600 + 127) / 255 = 100. Running it twice
// on the same pixels would darken them twice.
void Premultiply(std::vector<std::uint8_t>& px) {
  for (std::size_t i = 0; i + 3 < px.size(); i += 4)
    for (int c = 0; c < 3; ++c)
      px[i + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(
          (px[i + static_cast<std::size_t>(c)] * px[i + 3] + 127) / 255);
}

// Acts on whichever texture is bound to the active unit, so it has to follow directly on the
// upload or bind it is meant for. Without clamping, filtering at a picture's border would blend in
// the opposite edge.
void Clamped() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// The rotation of a placement without its scale, so directions turn but sizes do not grow with the
// placement. No axis of the matrix may have zero length, as it could not be normalised.
glm::mat3 Turn(const glm::mat4& m) {
  return glm::mat3(glm::normalize(glm::vec3(m[0])), glm::normalize(glm::vec3(m[1])),
                   glm::normalize(glm::vec3(m[2])));
}

}  // namespace

// One flat particle, ready to draw in world space. The u and v vectors are half the quad's width
// and height. Texture, depth, decal and added steer sorting and batching and are not sent to the
// shader.
struct GlParticles::Quad {
  glm::vec3 centre, u, v;
  glm::vec4 color;
  float additive;
  float soft;  // metres over which it fades into the scene; 0 for none
  GLuint texture;
  float depth;  // squared distance from the eye
  bool decal;
  bool added;   // drawn after the blended ones
};

// Defined here and not in the header, where GlProgram and Quad are merely declared: the owning
// pointers and the vector need the complete types.
GlParticles::GlParticles() = default;

// Needs the GL context still current. Without a finished Init it deletes nothing itself. Textures
// got by file path are not in pictures_, so they stay with the texture cache; the two programs are
// released by their own pointers afterwards.
GlParticles::~GlParticles() {
  if (!ready_) return;
  for (auto& [image, picture] : pictures_) glDeleteTextures(1, &picture.texture);
  glDeleteTextures(1, &spot_);
  if (depth_texture_) glDeleteTextures(1, &depth_texture_);
  GLuint buffers[] = {quad_vertices_, quad_instances_, body_vertices_, body_indices_,
                      body_instances_};
  glDeleteBuffers(5, buffers);
  GLuint arrays[] = {quad_vao_, body_vao_};
  glDeleteVertexArrays(2, arrays);
}

// The programs come first, so a shader that fails to build throws before any vertex array or
// buffer exists. Since ready_ is set last, the next Draw with live particles would try again.
void GlParticles::Init(GlTextureCache& textures) {
  quad_program_ = std::make_unique<GlProgram>(kQuadVertex, kQuadFragment, "particles");
  body_program_ = std::make_unique<GlProgram>(kBodyVertex, kBodyFragment, "particle bodies");

  glGenVertexArrays(1, &quad_vao_);
  glBindVertexArray(quad_vao_);
  const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
  glGenBuffers(1, &quad_vertices_);
  glBindBuffer(GL_ARRAY_BUFFER, quad_vertices_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  // Just the name is made here. Draw fills this buffer and points attributes 1 to 6 into it, as
  // their offsets change from run to run.
  glGenBuffers(1, &quad_instances_);

  glGenVertexArrays(1, &body_vao_);
  glBindVertexArray(body_vao_);
  // A unit sphere (half a metre round), scaled to each body's size.
  std::vector<float> vertices;
  std::vector<std::uint32_t> indices;
  constexpr int kRings = 10, kSegments = 16;
  // Both loops include their end value, giving 11 rings of 17 vertices; the last vertex of a ring
  // repeats the first one's place, so the index grid needs no wrap-around.
  for (int r = 0; r <= kRings; ++r) {
    const float phi = glm::pi<float>() * static_cast<float>(r) / kRings;
    for (int s = 0; s <= kSegments; ++s) {
      const float theta = glm::two_pi<float>() * static_cast<float>(s) / kSegments;
      const glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi),
                        std::sin(phi) * std::sin(theta));
      for (float f : {n.x * 0.5f, n.y * 0.5f, n.z * 0.5f, n.x, n.y, n.z}) vertices.push_back(f);
    }
  }
  for (int r = 0; r < kRings; ++r)
    for (int s = 0; s < kSegments; ++s) {
      // Two triangles join a cell to the ring below it. With 17 vertices a ring, r = 1 and s = 2
      // give a = 19 and b = 36, so the triangles are 19, 36, 20 and 20, 36, 37.
      const auto a = static_cast<std::uint32_t>(r * (kSegments + 1) + s);
      const auto b = a + kSegments + 1;
      for (std::uint32_t i : {a, b, a + 1, a + 1, b, b + 1}) indices.push_back(i);
    }
  body_index_count_ = static_cast<GLsizei>(indices.size());
  glGenBuffers(1, &body_vertices_);
  glBindBuffer(GL_ARRAY_BUFFER, body_vertices_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
               vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                        reinterpret_cast<void*>(3 * sizeof(float)));
  glGenBuffers(1, &body_indices_);
  // The index buffer's binding is stored in the vertex array, so it must be made while body_vao_
  // is bound; Draw then gets it by binding the array alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, body_indices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4),
               indices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &body_instances_);
  glBindVertexArray(0);

  const std::vector<std::uint8_t> spot = Spot(64);
  spot_ = textures.Upload(spot.data(), 64, 64);
  Clamped();
  ready_ = true;
}

// Gives the texture to draw an image with, painting and uploading an art picture once and keeping
// it by the image's address. No image, or one with neither art nor a file, gets the round spot.
GLuint GlParticles::TextureOf(const PixelImage* image, GlTextureCache& textures) {
  if (!image) return spot_;
  if (auto it = pictures_.find(image); it != pictures_.end()) {
    // The address alone does not prove it is the same picture, so the stored Ref is asked too.
    // When it is empty, the old texture is dropped and the new image is handled as if never seen.
    if (it->second.image) return it->second.texture;
    glDeleteTextures(1, &it->second.texture);  // another picture at a freed address
    pictures_.erase(it);
  }
  // A picture from a file is the texture cache's, as it is (its colour
  // straight, not premultiplied: paint effect pictures as art instead).
  if (!image->art()) return image->file().empty() ? spot_ : textures.GetFile(image->path());
  std::vector<std::uint8_t> px = image->art()->Paint(image->size());
  const int w = image->width(), h = image->height();
  Premultiply(px);
  const GLuint id = textures.Upload(px.data(), w, h);
  Clamped();
  pictures_.emplace(image, Picture{Ref<PixelImage>(const_cast<PixelImage*>(image)), id});
  return id;
}

void GlParticles::Draw(Engine& engine, const Camera& camera, const CameraView& view,
                       GlTextureCache& textures) {
  // Counts add up over the cameras of one frame and start again when the frame number changes.
  // This comes before the early returns, so a frame without particles reads zero and not the last
  // frame's counts.
  if (engine.frame() != frame_) {
    frame_ = engine.frame();
    stats_ = {};
  }
  EffectPool* pool = engine.FindModule<EffectPool>();
  if (!pool || !pool->shown() || pool->alive() == 0) return;
  if (!ready_) Init(textures);
  pool->UpdatePlacements();

  const glm::vec3 eye = view.position;
  // The camera's right and up axes in world space are the first two rows of the view matrix's
  // rotation. As glm indexes by column first, a row is read with the second index fixed.
  const glm::vec3 right(view.view[0][0], view.view[1][0], view.view[2][0]);
  const glm::vec3 up(view.view[0][1], view.view[1][1], view.view[2][1]);
  quads_.clear();
  // Another name for data_, which the quad pass clears and refills. The bodies must therefore be
  // uploaded before that pass starts.
  std::vector<float>& bodies = data_;
  bodies.clear();
  for (const EffectEmitter& e : pool->emitters()) {
    const ParticleSettings& s = e.settings;
    if (e.particles.empty()) continue;
    const GLuint texture = s.look == ParticleLook::kBody ? 0 : TextureOf(s.texture, textures);
    for (const EffectParticle& p : e.particles) {
      if (!camera.DrawsLayer(p.layer)) continue;
      const ParticleLookNow now = LookNow(s, p);
      // Varies brightness from particle to particle: shade 0 gives 0.88 and shade 255 gives 1.12.
      const float variety = 0.88f + 0.24f * static_cast<float>(p.shade) / 255.0f;
      const glm::vec4 color(glm::vec3(now.color) * variety, now.color.a);
      const float half = now.size / 2;
      // A particle with emission 0 already has a world position. Others are held relative to their
      // placement, so position, velocity and normal have to be carried through it.
      const bool local = p.emission != 0;
      const glm::mat4& placement = local ? pool->PlacementOf(p) : glm::mat4(1);
      const glm::vec3 at = local ? glm::vec3(placement * glm::vec4(p.position, 1)) : p.position;
      const glm::mat3 turn = local ? Turn(placement) : glm::mat3(1);
      if (s.look == ParticleLook::kBody) {
        const glm::mat4 model = glm::scale(
            glm::translate(glm::mat4(1), at) * glm::mat4(turn), s.bodyScale * p.scale);
        const float* m = glm::value_ptr(model);
        bodies.insert(bodies.end(), m, m + 16);
        bodies.insert(bodies.end(), {color.r, color.g, color.b, 1.0f});
        continue;
      }
      // Nearly clear or sizeless quads are dropped before they cost sorting and fill. Bodies have
      // left the loop by now and are not subject to this test.
      if (color.a <= 0.002f || half <= 0) continue;
      const bool decal = s.look == ParticleLook::kDecal;
      // The fade depth follows the size: a particle 1 m across has half = 0.5 and fades over 0.4
      // m. A decal gets 0, since lying on the scene it would otherwise fade away altogether.
      Quad q{at, {}, {}, color, s.additive, decal ? 0.0f : half * 0.8f, texture, 0, decal,
             s.additive >= 0.5f};
      const float c = std::cos(p.rotation), sn = std::sin(p.rotation);
      if (s.look == ParticleLook::kStretched) {
        glm::vec3 v = turn * p.velocity;
        const float speed = glm::length(v);
        // A particle at rest has no direction of travel, so its normal stands in, and the z axis
        // if that has no length either. This keeps the normalisation below from dividing by zero.
        glm::vec3 axis = speed > 1e-4f ? v / speed : turn * p.normal;
        if (glm::length(axis) < 1e-4f) axis = glm::vec3(0, 0, 1);
        axis = glm::normalize(axis);
        float length = s.length * p.scale + s.stretch * speed;
        // The tail may be no longer than the way covered so far, so it does not reach back behind
        // the starting point.
        if (s.toTarget) length = std::min(length, glm::length(p.position - p.start));
        // The particle is the head of the streak, and the centre lies half a length behind it.
        // With length 2 and half 0.1, the quad reaches from 0.1 ahead of the particle to 2.1
        // behind it.
        q.centre = at - axis * (length / 2);
        glm::vec3 side = glm::cross(axis, eye - q.centre);
        // Seen straight along its axis, a streak has no sideways direction and the cross product
        // nearly vanishes, so the camera's right axis is used.
        side = glm::length(side) > 1e-5f ? glm::normalize(side) : right;
        q.u = side * half;
        q.v = axis * (length / 2 + half);
      } else if (q.decal) {
        const glm::vec3 n = glm::normalize(turn * p.normal);
        // Any vector not parallel to the normal will do to build the surface's axes. World up
        // serves until the normal itself is close to vertical, as on a floor, and then x takes
        // over.
        const glm::vec3 across = glm::normalize(
            glm::cross(n, std::abs(n.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0)));
        const glm::vec3 along = glm::cross(n, across);
        // Lifted 4 mm off the surface, which together with the polygon offset below keeps it from
        // flickering against the wall or ground it lies on.
        q.centre = at + n * 0.004f;
        q.u = (across * c + along * sn) * half;
        q.v = (along * c - across * sn) * half;
      } else {
        q.u = (right * c + up * sn) * half;
        q.v = (up * c - right * sn) * half;
      }
      // The squared distance orders quads just as the true one would and saves a square root.
      const glm::vec3 d = q.centre - eye;
      q.depth = glm::dot(d, d);
      quads_.push_back(q);
    }
  }

  // Values for a scene without an enabled light or settings object. Otherwise the first enabled
  // one found of each kind is used, and the rest are ignored.
  glm::vec3 light_direction = glm::normalize(glm::vec3(0.35f, -1, 0.55f));
  glm::vec3 light(0.9f), ambient(0.3f), fog_color(0);
  glm::vec2 fog_range(0, 1);
  bool fog = false;
  for (DirectionalLight* l : engine.FindObjectsOfType<DirectionalLight>())
    if (l->enabled()) {
      light_direction = l->transform().forward();
      light = l->color * l->intensity;
      break;
    }
  for (RenderSettings* r : engine.FindObjectsOfType<RenderSettings>())
    if (r->enabled()) {
      ambient = r->ambientColor;
      fog = r->fog;
      fog_color = r->fogColor;
      fog_range = {r->fogStart, r->fogEnd};
      break;
    }
  const glm::mat4 view_projection = view.projection * view.view;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glActiveTexture(GL_TEXTURE0);

  if (!bodies.empty()) {
    const auto count = static_cast<GLsizei>(bodies.size() / kBodyFloats);
    // Bodies are solid: they write depth, so quads behind them are hidden and quads near them fade
    // softly.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    body_program_->Use();
    glUniformMatrix4fv(body_program_->Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(view_projection));
    glUniform3fv(body_program_->Uniform("uLightDirection"), 1, glm::value_ptr(light_direction));
    glUniform3fv(body_program_->Uniform("uLightColor"), 1, glm::value_ptr(light));
    glUniform3fv(body_program_->Uniform("uAmbient"), 1, glm::value_ptr(ambient));
    glUniform3fv(body_program_->Uniform("uEye"), 1, glm::value_ptr(eye));
    glBindVertexArray(body_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, body_instances_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bodies.size() * sizeof(float)),
                 bodies.data(), GL_STREAM_DRAW);
    // Attributes 2 to 5 take the matrix columns and 6 the colour, each four floats on from the
    // last: i = 4 gives location 6 at byte 64. The divisor of 1 moves them on once an instance,
    // not once a vertex.
    for (int i = 0; i < 5; ++i) {
      const GLuint at = static_cast<GLuint>(2 + i);
      glEnableVertexAttribArray(at);
      glVertexAttribPointer(at, 4, GL_FLOAT, GL_FALSE, kBodyFloats * sizeof(float),
                            reinterpret_cast<void*>(static_cast<std::size_t>(i) * 4 * sizeof(float)));
      glVertexAttribDivisor(at, 1);
    }
    glDrawElementsInstanced(GL_TRIANGLES, body_index_count_, GL_UNSIGNED_INT, nullptr, count);
    ++stats_.drawCalls;
    stats_.particles += static_cast<std::size_t>(count);
  }

  if (!quads_.empty()) {
    // Holes and marks on their surfaces first, then far to near: the blended
    // ones, then the added ones, each run of one picture one draw.
    order_.resize(quads_.size());
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = i;
    // False sorts before true, so decals lead and added quads come last. The texture is compared
    // before the depth, which keeps a picture's quads together; far to near therefore holds within
    // one picture, not across pictures.
    std::sort(order_.begin(), order_.end(), [this](std::size_t a, std::size_t b) {
      const Quad &x = quads_[a], &y = quads_[b];
      return std::make_tuple(!x.decal, x.added, x.texture, -x.depth) <
             std::make_tuple(!y.decal, y.added, y.texture, -y.depth);
    });
    // The body floats are already uploaded and drawn, so their storage can be reused. Packing in
    // sorted order makes each run one unbroken stretch of the buffer.
    data_.clear();
    for (std::size_t i : order_) {
      const Quad& q = quads_[i];
      data_.insert(data_.end(), {q.centre.x, q.centre.y, q.centre.z, q.u.x, q.u.y, q.u.z, q.v.x,
                                 q.v.y, q.v.z, q.color.r, q.color.g, q.color.b, q.color.a,
                                 q.additive, q.soft});
    }
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // The shader's colour is already multiplied by alpha, hence the factor of one. A fully
    // additive quad puts out alpha 0, so what is behind stays whole and the light is added; at
    // additive 0 it covers by its full alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    quad_program_->Use();
    glUniformMatrix4fv(quad_program_->Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(view_projection));
    glUniform3fv(quad_program_->Uniform("uEye"), 1, glm::value_ptr(eye));
    glUniform1i(quad_program_->Uniform("uTexture"), 0);
    glUniform1i(quad_program_->Uniform("uFog"), fog ? 1 : 0);
    glUniform3fv(quad_program_->Uniform("uFogColor"), 1, glm::value_ptr(fog_color));
    glUniform2fv(quad_program_->Uniform("uFogRange"), 1, glm::value_ptr(fog_range));
    // Must follow the body pass, so that their depth is in the copy. It also sets depth_at_ and
    // depth_size_, which uViewport passes on below.
    const bool soft = CopyDepth();
    glUniform1i(quad_program_->Uniform("uSoft"), soft ? 1 : 0);
    glUniform1i(quad_program_->Uniform("uDepth"), 1);
    glUniform4f(quad_program_->Uniform("uViewport"), static_cast<float>(depth_at_.x),
                static_cast<float>(depth_at_.y), static_cast<float>(depth_size_.x),
                static_cast<float>(depth_size_.y));
    // The shader turns stored depth back into metres with these: depth 0 gives the near plane and
    // depth 1 the far plane. The fade needs this because depth values are not evenly spaced over
    // distance.
    glUniform2f(quad_program_->Uniform("uClip"), view.nearPlane, view.farPlane);
    glBindVertexArray(quad_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, quad_instances_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data_.size() * sizeof(float)),
                 data_.data(), GL_STREAM_DRAW);
    const std::pair<GLuint, int> attributes[] = {{1, 3}, {2, 3}, {3, 3}, {4, 4}, {5, 1}, {6, 1}};
    // Walks the sorted quads run by run. A run ends where the picture, the decal flag or the added
    // flag changes, the same three keys the sort puts before depth.
    for (std::size_t first = 0; first < order_.size();) {
      const Quad& head = quads_[order_[first]];
      std::size_t last = first + 1;
      while (last < order_.size()) {
        const Quad& q = quads_[order_[last]];
        if (q.texture != head.texture || q.decal != head.decal || q.added != head.added) break;
        ++last;
      }
      // The draw call starts at instance 0, so the attributes are pointed at the run's first quad
      // instead: a run starting at quad 3 begins at byte 3 × 15 × 4 = 180.
      std::size_t offset = first * kQuadFloats * sizeof(float);
      for (const auto& [at, size] : attributes) {
        glEnableVertexAttribArray(at);
        glVertexAttribPointer(at, size, GL_FLOAT, GL_FALSE, kQuadFloats * sizeof(float),
                              reinterpret_cast<void*>(offset));
        glVertexAttribDivisor(at, 1);
        offset += static_cast<std::size_t>(size) * sizeof(float);
      }
      if (head.decal) {
        // Pulls decals towards the eye in depth, so they win against the surface they lie on. It
        // is switched off after the draw, or the following runs would be pulled forward too.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1, -4);
      }
      glBindTexture(GL_TEXTURE_2D, head.texture);
      glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(last - first));
      if (head.decal) glDisable(GL_POLYGON_OFFSET_FILL);
      ++stats_.drawCalls;
      stats_.particles += last - first;
      first = last;
    }
    // Depth writing has to come back on, as clearing the depth buffer obeys the mask too.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
}

// Copies the depth under the current viewport into a texture on unit 1 and leaves unit 0 active
// for the pictures. Once a copy has failed, soft_ stays false and later calls return at once.
bool GlParticles::CopyDepth() {
  if (!soft_) return false;
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  if (viewport[2] <= 0 || viewport[3] <= 0) return false;
  glActiveTexture(GL_TEXTURE1);
  if (!depth_texture_) glGenTextures(1, &depth_texture_);
  glBindTexture(GL_TEXTURE_2D, depth_texture_);
  // Storage is made anew when the viewport's size changes. The filters are set because the default
  // one expects mipmaps, without which the texture could not be sampled.
  if (depth_size_ != glm::ivec2(viewport[2], viewport[3])) {
    depth_size_ = {viewport[2], viewport[3]};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, depth_size_.x, depth_size_.y, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    Clamped();
  }
  // The viewport's corner lands on texel 0, 0, so the shader subtracts it. In an 800 × 600
  // viewport at 100, 50, the fragment at 500, 350 reads the texture at 0.5, 0.5.
  depth_at_ = {viewport[0], viewport[1]};
  // Empties out errors left by earlier calls, so the check after the copy answers for the copy
  // alone.
  while (glGetError() != GL_NO_ERROR) {
  }
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, viewport[0], viewport[1], viewport[2], viewport[3]);
  // A framebuffer whose depth cannot be copied (multisampled) draws them hard.
  if (glGetError() != GL_NO_ERROR) soft_ = false;
  glActiveTexture(GL_TEXTURE0);
  return soft_;
}

}  // namespace sl
