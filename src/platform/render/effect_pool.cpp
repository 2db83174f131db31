/*
 * Plays particle effects out of pools that belong to one engine. A play looks its name up among
 * the kinds read from templates, then births a burst into the emitters' particle vectors; a play
 * that follows an object or emits over time also takes emission slots. RunStage refreshes followed
 * placements, emits what the rates owe, moves and ages the particles, then frees finished
 * emissions, in that order. A followed-space particle names its emission by slot + 1 and is
 * counted in that emission's alive, so removing one has to lower or reset the count.
 */
#include "platform/render/effect_pool.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/entity.h"
#include "platform/core/template_asset.h"
#include "platform/render/graphics_quality.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/surface_looks.h"

namespace sl {
namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// Shared by the pools of all engines in the process, unlike the rest of the state here.
EffectPool::NodeLocator g_locator = nullptr;

glm::quat RotationOf(const glm::mat4& m) {
  const glm::vec3 x = glm::normalize(glm::vec3(m[0])), y = glm::normalize(glm::vec3(m[1]));
  const glm::vec3 z = glm::normalize(glm::vec3(m[2]));
  return glm::quat_cast(glm::mat3(x, y, z));
}

// The emitter pointer is borrowed from the template; Read copies its settings out before the list
// goes away.
struct Placed {
  const ParticleEmitter* emitter;
  glm::vec3 offset;
  glm::quat turn;
  float scale;
};

// Placements of the template's objects below its root, the root's own left
// out; an object's scale (its x) scales what is below it.
void Gather(const Entity& e, const glm::vec3& offset, const glm::quat& turn, float scale,
            bool root, std::vector<Placed>& out) {
  glm::vec3 here = offset;
  glm::quat rot = turn;
  if (!root) {
    // The offset is stretched by the scale above the object, not its own. A child at z 2 with
    // scale 0.5 under the root puts its own child at z 1 at 2 + 1 * 0.5 = 2.5.
    here = offset + turn * (e.transform().localPosition() * scale);
    rot = turn * e.transform().localRotation();
    scale *= std::abs(e.transform().localScale().x);
  }
  for (const auto& c : e.components())
    if (const auto* emitter = dynamic_cast<const ParticleEmitter*>(c.get()))
      out.push_back({emitter, here, rot, scale});
  for (std::size_t i = 0; i < e.childCount(); ++i) Gather(*e.child(i), here, rot, scale, false, out);
}

// Spaces the keys evenly over 0..1 and blends the two around t. With three keys, t = 0.75 gives x
// = 1.5, halfway between keys 1 and 2. At t = 1 the index is held at the last pair, so the blend
// reaches the last key without reading past it.
glm::vec4 ColourAt(const std::vector<glm::vec4>& keys, float t) {
  if (keys.empty()) return glm::vec4(1);
  if (keys.size() == 1) return keys[0];
  const float x = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(keys.size() - 1);
  const std::size_t i = std::min(static_cast<std::size_t>(x), keys.size() - 2);
  return glm::mix(keys[i], keys[i + 1], x - static_cast<float>(i));
}

}  // namespace

ParticleLookNow LookNow(const ParticleSettings& s, const EffectParticle& p) {
  // A life of 0 counts as fully aged, which avoids a division by zero. The fades are shares of the
  // life: with fadeOut 0.25, t = 0.9 leaves 0.1 / 0.25 = 0.4 of the alpha. Growth eases out: at t
  // = 0.5 eased is 0.75, so grow 3 gives 2.5 times the birth size.
  const float t = p.life > 0 ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1.0f;
  ParticleLookNow look;
  look.color = ColourAt(s.colors, t);
  if (s.fadeIn > 0 && t < s.fadeIn) look.color.a *= t / s.fadeIn;
  if (s.fadeOut > 0 && t > 1 - s.fadeOut) look.color.a *= std::max(0.0f, 1 - t) / s.fadeOut;
  const float eased = 1 - (1 - t) * (1 - t);
  look.size = p.size * (1 + (s.grow - 1) * eased);
  return look;
}

EffectPool::EffectPool() {
  // Reserving the full limit keeps emissions_ from reallocating, so references into it stay valid
  // when FreeEmission adds a slot.
  emissions_.reserve(kMaxEmissions);
}

void EffectPool::SetNodeLocator(NodeLocator locator) {
  g_locator = locator;
}

// The locator's matrix is used only when it returns true; otherwise the object's own transform
// answers.
glm::mat4 EffectPool::Locate(const Entity& object, std::string_view node) {
  glm::mat4 world;
  if (!node.empty() && g_locator && g_locator(object, node, world)) return world;
  return object.transform().localToWorld();
}

void EffectPool::ReadDensity() {
  const float density = GraphicsQuality::Of(engine()).settings().effectDensity;
  // A NaN would pass through clamp unchanged and end up in a cast to int, so a value that is not
  // finite becomes 1 first.
  density_ = std::clamp(std::isfinite(density) ? density : 1.0f, 0.0f, 1.0f);
}

// The map compares string_views directly, so a std::string is built only for a name not asked for
// before.
const EffectKind* EffectPool::Kind(std::string_view name) {
  if (auto it = by_name_.find(name); it != by_name_.end())
    return it->second == kNone ? nullptr : &kinds_[it->second];
  return Read(std::string(name));
}

const EffectKind* EffectPool::Read(const std::string& name) {
  const Template* source = engine().assets().Find<Template>(name);
  std::vector<Placed> found;
  if (source) Gather(source->root(), glm::vec3(0), glm::quat(1, 0, 0, 0), 1, true, found);
  if (found.empty()) {
    // The miss is remembered too, so asking again does not search the assets and walk the template
    // a second time.
    by_name_.emplace(name, kNone);
    return nullptr;
  }
  const std::size_t index = kinds_.size();
  // The deques do not move their elements when they grow at the end, so kind pointers handed out
  // earlier outlive later reads.
  EffectKind& kind = kinds_.emplace_back();
  kind.name = name;
  kind.index = index;
  for (const Placed& place : found) {
    EffectEmitter& e = emitters_.emplace_back();
    e.settings = place.emitter->Settings();
    e.offset = place.offset;
    e.turn = place.turn;
    e.scale = place.scale;
    e.effect = index;
    // At least one place is needed: Birth picks its oldest particle from a full vector, and an
    // empty one would have none to pick.
    e.particles.reserve(static_cast<std::size_t>(std::max(1, e.settings.capacity)));
    kind.emitters.push_back(emitters_.size() - 1);
  }
  by_name_.emplace(name, index);
  return &kind;
}

// Joins the parts in a stack buffer, so a repeated lookup allocates nothing.
const EffectKind* EffectPool::Kind(std::string_view prefix, std::string_view middle,
                                   std::string_view suffix) {
  char name[128];
  const std::size_t size = prefix.size() + middle.size() + suffix.size();
  if (size > sizeof name) return nullptr;  // no effect has so long a name
  std::copy(prefix.begin(), prefix.end(), name);
  std::copy(middle.begin(), middle.end(), name + prefix.size());
  std::copy(suffix.begin(), suffix.end(), name + prefix.size() + middle.size());
  return Kind(std::string_view(name, size));
}

// Tries the renderer's main texture first, then its mesh, taking the first look that matches. The
// returned view points into looks_, which is filled once and not changed afterwards. Only
// components on a template's root are searched for looks.
std::string_view EffectPool::GuessSurface(const Entity& struck) {
  if (!looks_read_) {
    looks_read_ = true;
    for (const Asset* a : engine().assets().All(Template::kKind))
      for (const auto& c : static_cast<const Template*>(a)->root().components())
        if (const auto* looks = dynamic_cast<const SurfaceLooks*>(c.get())) {
          for (const Texture* t : looks->textures) looks_.emplace_back(t, looks->surface);
          for (const Mesh* m : looks->meshes) looks_.emplace_back(m, looks->surface);
        }
  }
  const Renderer* r = struck.GetComponent<Renderer>();
  if (!r) r = struck.GetComponentInChildren<Renderer>();
  if (!r) return {};
  const auto find = [this](const Asset* asset) -> std::string_view {
    if (asset)
      for (const auto& [look, surface] : looks_)
        if (look == asset) return surface;
    return {};
  };
  if (const Material* m = r->sharedMaterial())
    if (std::string_view s = find(m->mainTexture()); !s.empty()) return s;
  const Mesh* mesh = nullptr;
  if (const auto* skin = dynamic_cast<const SkinnedMeshRenderer*>(r))
    mesh = skin->mesh;
  else if (const auto* filter = r->entity().GetComponent<MeshFilter>())
    mesh = filter->mesh;
  return find(mesh);
}

bool EffectPool::Play(std::string_view name, const EffectPlay& play) {
  const EffectKind* kind = Kind(name);
  if (kind) Play(*kind, play);
  return kind != nullptr;
}

// Emissions keep a number instead of the caller's string_view, whose text may be gone by the next
// frame. The number is the index + 1, leaving 0 for the object itself.
std::uint32_t EffectPool::Intern(std::string_view node) {
  if (node.empty()) return 0;
  for (std::size_t i = 0; i < nodes_.size(); ++i)
    if (nodes_[i] == node) return static_cast<std::uint32_t>(i + 1);
  nodes_.emplace_back(node);
  return static_cast<std::uint32_t>(nodes_.size());
}

// Counts up plays_ for each slot claimed; Play stores that count as started, which is how the
// oldest is found here.
std::size_t EffectPool::FreeEmission() {
  ++plays_;
  for (std::size_t i = 0; i < emissions_.size(); ++i)
    if (!emissions_[i].live) return i;
  if (emissions_.size() < kMaxEmissions) {
    emissions_.emplace_back();
    return emissions_.size() - 1;
  }
  // Full: the oldest gives way, its followed particles with it.
  std::size_t oldest = 0;
  for (std::size_t i = 1; i < emissions_.size(); ++i)
    if (emissions_[i].started < emissions_[oldest].started) oldest = i;
  const auto slot = static_cast<std::uint32_t>(oldest + 1);
  // Left in place, these particles would be drawn at the new emission's placement and lower its
  // alive count when they die.
  for (EffectEmitter& e : emitters_)
    std::erase_if(e.particles, [slot](const EffectParticle& p) { return p.emission == slot; });
  emissions_[oldest] = EffectEmission{};
  return oldest;
}

// The kind must come from this pool, since its indices are used on this pool's own deques.
void EffectPool::Play(const EffectKind& kind, const EffectPlay& play) {
  ++kinds_[kind.index].played;
  ReadDensity();
  const bool following = play.follow != nullptr;
  glm::mat4 placement(1);
  int layer = std::max(play.layer, 0);
  std::uint32_t node = 0;
  if (following) {
    node = Intern(play.node);
    placement = Locate(*play.follow, play.node);
    if (play.layer < 0) layer = play.follow->layer();
  }
  for (std::size_t index : kind.emitters) {
    EffectEmitter& e = emitters_[index];
    const ParticleSettings& s = e.settings;
    EffectEmission from;
    from.emitter = index;
    from.follow = play.follow;
    from.following = following;
    from.node = node;
    from.placement = placement;
    from.position = play.position + play.rotation * (e.offset * play.scale);
    from.rotation = play.rotation * e.turn;
    from.target = play.target;
    from.scale = play.scale;
    from.layer = static_cast<std::uint8_t>(std::clamp(layer, 0, 31));
    from.live = true;
    // A rate with neither a duration nor an object to follow would have no end, so it takes no
    // slot and only the burst plays.
    const bool timed = s.rate > 0 && (s.duration > 0 || following);
    std::uint32_t slot = 0;
    if (following || timed) {
      const std::size_t free = FreeEmission();
      from.left = s.rate > 0 ? (s.duration > 0 ? s.duration : -1.0f) : 0.0f;
      from.started = plays_;
      // Starting from the present place gives the burst no path to spread along: both ends of
      // Birth's mix are the same point.
      from.was = glm::vec3(from.placement * glm::vec4(from.position, 1));
      emissions_[free] = from;
      slot = static_cast<std::uint32_t>(free + 1);
    }
    int count = s.burst;
    if (s.dense && count > 0)
      count = static_cast<int>(std::floor(static_cast<float>(count) * density_ + Random01()));
    Emit(e, slot ? emissions_[slot - 1] : from, slot, count);
  }
}

void EffectPool::Emit(EffectEmitter& e, const EffectEmission& from, std::uint32_t slot,
                      int count) {
  for (int i = 0; i < count; ++i)
    Birth(e, from, slot, static_cast<float>(i + 1) / static_cast<float>(count));
}

// Adds one particle without growing the vector. Followed-space particles stay in the object's
// space and hold their slot; others are turned into world values here and no longer depend on the
// emission.
void EffectPool::Birth(EffectEmitter& e, const EffectEmission& from, std::uint32_t slot,
                       float along) {
  const ParticleSettings& s = e.settings;
  if (e.particles.size() >= e.particles.capacity()) {
    // Full: the oldest gives its place.
    auto oldest = std::max_element(
        e.particles.begin(), e.particles.end(),
        [](const EffectParticle& a, const EffectParticle& b) { return a.age < b.age; });
    if (oldest->emission) --emissions_[oldest->emission - 1].alive;
    *oldest = e.particles.back();
    e.particles.pop_back();
  }
  const bool local = s.space == ParticleSpace::kFollowed && from.following;
  glm::vec3 origin = from.position;
  glm::quat rotation = from.rotation;
  if (from.following && !local) {
    // Spread along the way the object came since the last frame, so a
    // trail is a line, not beads.
    origin = glm::mix(from.was, glm::vec3(from.placement * glm::vec4(from.position, 1)), along);
    rotation = RotationOf(from.placement) * from.rotation;
  }
  EffectParticle p;
  p.scale = from.scale * e.scale;
  glm::vec3 direction = rotation * InCone(s.cone);
  p.position = origin + InBall() * (s.spawnRadius * p.scale);
  p.life = Between(s.lifetime.x, s.lifetime.y);
  const float speed = Between(s.speed.x, s.speed.y) * p.scale;
  if (s.toTarget && !local) {
    const glm::vec3 to = from.target - p.position;
    const float distance = glm::length(to);
    // Almost on the target there is no direction to take, so the cone's stays.
    if (distance > 1e-4f) direction = to / distance;
    p.reach = distance;
    // Ends the flight at the target: 30 m at 100 m/s cuts the life to 0.3 s.
    if (speed > 0) p.life = std::min(p.life, distance / speed);
  }
  p.velocity = direction * speed;
  p.normal = s.look == ParticleLook::kDecal ? rotation * glm::vec3(0, 0, 1) : direction;
  p.start = p.position;
  p.size = Between(s.size.x, s.size.y) * p.scale;
  p.rotation = Between(0, glm::two_pi<float>());
  p.spin = glm::radians(Between(s.spin.x, s.spin.y)) * (Random01() < 0.5f ? -1.0f : 1.0f);
  p.shade = static_cast<std::uint8_t>(Random01() * 255.0f);
  p.layer = from.layer;
  if (local) {
    p.emission = slot;
    ++emissions_[slot - 1].alive;
  }
  e.particles.push_back(p);
  ++e.born;
}

// Clearing follow while following stays true marks the emission as lost for good, so an object
// that is switched on again later does not get its old effect back.
void EffectPool::UpdatePlacements() {
  for (EffectEmission& m : emissions_) {
    if (!m.live || !m.following) continue;
    if (m.follow && m.follow->activeInHierarchy())
      m.placement = Locate(*m.follow, m.node ? std::string_view(nodes_[m.node - 1]) : "");
    else
      m.follow = nullptr;  // gone, or put away by a pool: it follows no more
  }
}

// Rates emit before Advance runs, so particles born this frame are already moved by dt when it
// ends.
void EffectPool::RunStage(double step) {
  const float dt = static_cast<float>(step);
  ReadDensity();
  UpdatePlacements();
  for (std::size_t i = 0; i < emissions_.size(); ++i) {
    EffectEmission& m = emissions_[i];
    if (!m.live) continue;
    EffectEmitter& e = emitters_[m.emitter];
    const bool lost = m.following && !m.follow;
    // The exact test against 0 works because left is stored as exactly 0 when the time runs out; a
    // negative left means emitting for as long as the object is followed.
    if (lost || m.left == 0) {
      m.left = 0;
    } else if (dt > 0) {
      const float emitting = m.left > 0 ? std::min(dt, m.left) : dt;
      // The fraction carries over: a rate of 50 over 0.05 s owes 2.5, so 2 are born now, and the
      // 0.5 left makes 3 next time.
      m.owed += e.settings.rate * (e.settings.dense ? density_ : 1.0f) * emitting;
      // A hair over, so a float's rounding does not lose the last one.
      const int count = static_cast<int>(m.owed + 1e-4f);
      m.owed -= static_cast<float>(count);
      Emit(e, m, static_cast<std::uint32_t>(i + 1), count);
      if (m.left > 0) m.left = std::max(0.0f, m.left - dt);
    }
  }
  if (dt > 0)
    for (EffectEmitter& e : emitters_) Advance(e, dt);
  for (EffectEmission& m : emissions_) {
    if (!m.live) continue;
    // Recorded after emission, so next frame's births spread from here to the new place.
    m.was = glm::vec3(m.placement * glm::vec4(m.position, 1));
    const bool emitting = m.left != 0 && !(m.following && !m.follow);
    // The slot waits for its followed-space particles, which still read its placement.
    if (!emitting && m.alive <= 0) {
      m.live = false;
      m.follow = nullptr;
    }
  }
}

void EffectPool::Advance(EffectEmitter& e, float dt) {
  const ParticleSettings& s = e.settings;
  // Held at 0 so that a long step stops a particle instead of reversing it: drag 5 over 0.3 s
  // would give -0.5.
  const float keep = std::max(0.0f, 1 - s.drag * dt);
  for (std::size_t i = 0; i < e.particles.size();) {
    EffectParticle& p = e.particles[i];
    p.age += dt;
    bool dead = p.age >= p.life;
    if (p.emission && !dead) {
      const EffectEmission& m = emissions_[p.emission - 1];
      dead = m.following && !m.follow;  // its object is gone
    }
    if (!dead) {
      p.velocity.y -= s.gravity * p.scale * dt;
      p.velocity *= keep;
      p.position += p.velocity * dt;
      p.rotation += p.spin * dt;
      if (s.toTarget && p.reach > 0 && glm::length(p.position - p.start) >= p.reach) dead = true;
    }
    if (dead) {
      if (p.emission) --emissions_[p.emission - 1].alive;
      // The last particle fills the gap, so i stays put to handle it next; order in the vector is
      // not kept.
      p = e.particles.back();
      e.particles.pop_back();
      continue;
    }
    ++i;
  }
}

// Clearing a vector keeps its capacity, which Birth relies on as the pool's size.
void EffectPool::Clear() {
  for (EffectEmitter& e : emitters_) e.particles.clear();
  for (EffectEmission& m : emissions_) m = EffectEmission{};
}

// Looks only among names already asked for, so counting never reads a template.
std::size_t EffectPool::Alive(std::string_view effect) const {
  auto it = by_name_.find(effect);
  if (it == by_name_.end() || it->second == kNone) return 0;
  std::size_t n = 0;
  for (std::size_t index : kinds_[it->second].emitters) n += emitters_[index].particles.size();
  return n;
}

std::size_t EffectPool::alive() const {
  std::size_t n = 0;
  for (const EffectEmitter& e : emitters_) n += e.particles.size();
  return n;
}

std::uint64_t EffectPool::Played(std::string_view effect) const {
  auto it = by_name_.find(effect);
  return it == by_name_.end() || it->second == kNone ? 0 : kinds_[it->second].played;
}

float EffectPool::Random01() {
  // splitmix64: the pool's own numbers, apart from the engine's.
  std::uint64_t z = (random_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 24 bits fit a float exactly, so the result stays below 1.
  return static_cast<float>(z >> 40) / static_cast<float>(1u << 24);
}

// Picking z evenly between the cone's cosine and 1 spreads directions evenly over the cap. 0
// degrees gives straight ahead, 180 the whole sphere.
glm::vec3 EffectPool::InCone(float degrees) {
  const float c = std::cos(glm::radians(std::clamp(degrees, 0.0f, 180.0f)));
  const float z = Between(c, 1);
  const float around = Between(0, glm::two_pi<float>());
  const float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return {r * std::cos(around), r * std::sin(around), z};
}

glm::vec3 EffectPool::InBall() {
  const glm::vec3 d = InCone(180);
  // The cube root fills the volume evenly; a plain random radius would crowd the centre.
  return d * std::cbrt(Random01());
}

}  // namespace sl
