#pragma once
// The effects of one Engine (muzzle flashes, tracers, impacts, bullet holes,
// blasts, a grenade's trail) as engine data, outside the scene's objects: an
// effect changes no object, no random number of the game and no state hash,
// and is the same headless as in a window, where the window build draws it
// (platform/desktop/gl_particles.h). Made on first use (Engine::Module); once
// a frame, in the animation stage, its particles age, move and die.
//
// An effect is a template of ParticleEmitters (particle_emitter.h), named
// when it is played: the first play reads the template into an effect kind
// and makes each emitter's pool of particles (its capacity); from then on a
// play, a frame and a death allocate nothing. A play may follow an object:
// its followed-space particles move with it (a flash at a gun's muzzle), its
// rate emits while the object lives (a grenade's smoke), and a `node` names
// the place on the object's drawn model (its "Muzzle") where the model is
// read (the window build; headless the object's own place stands in).
//
// Its random numbers are its own (a fixed seed), never the engine's, so the
// game's draws are the same whether effects play or not.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/core/engine.h"
#include "platform/core/ref.h"
#include "platform/render/particle_emitter.h"

namespace sl {

class Entity;
class Template;

struct EffectParticle {
  glm::vec3 position{0};  // the world's, or the followed object's space
  glm::vec3 velocity{0};
  glm::vec3 start{0};  // where it was born
  // Unit: the way it was sent (a decal's: its surface's normal), for a look
  // that needs a direction when it stands still.
  glm::vec3 normal{0, 0, 1};
  float age = 0;
  float life = 1;
  float size = 0.1f;      // metres across at birth
  float rotation = 0;     // radians
  float spin = 0;         // radians a second
  float reach = 0;        // a tracer's metres to its target
  float scale = 1;        // the play's
  std::uint32_t emission = 0;  // the followed play's slot + 1; 0 for none
  std::uint8_t layer = 0;
  std::uint8_t shade = 0;  // 0..255, drawn from its own numbers: a little variety
};

// How a particle looks at its age: its colour along `colors`, its opacity
// (the colour's alpha times the fades) and its size across (from its size at
// birth to `grow` times that, easing out), as the window draws it.
struct ParticleLookNow {
  glm::vec4 color{1};
  float size = 0;
};
ParticleLookNow LookNow(const ParticleSettings& settings, const EffectParticle& particle);

// One emitter of an effect kind, with its particles.
struct EffectEmitter {
  ParticleSettings settings;
  glm::vec3 offset{0};  // its place in the effect's template
  glm::quat turn{1, 0, 0, 0};
  float scale = 1;  // its object's in the template, and theirs above it
  std::vector<EffectParticle> particles;  // capacity reserved once
  std::size_t effect = 0;                 // its kind's index
  std::uint64_t born = 0;                 // particles ever born
};

struct EffectKind {
  std::string name;
  std::size_t index = 0;  // in EffectPool::kinds()
  std::vector<std::size_t> emitters;  // indices into EffectPool::emitters()
  std::uint64_t played = 0;
};

// A play that follows an object or emits over time.
struct EffectEmission {
  std::size_t emitter = 0;
  Ref<Entity> follow;
  bool following = false;  // it had an object to follow (gone: it stops)
  std::uint32_t node = 0;  // the interned node name + 1; 0: the object itself
  glm::mat4 placement{1};  // where the followed object (its node) stands now
  glm::vec3 position{0};   // the play's place, in the followed space or the world
  glm::quat rotation{1, 0, 0, 0};
  glm::vec3 target{0};
  float scale = 1;
  float left = 0;   // seconds of rate still to emit; < 0: while followed
  float owed = 0;   // a share of a particle the rate owes
  int alive = 0;    // followed-space particles still alive
  glm::vec3 was{0};  // where it emitted from at the last frame (the world's)
  std::uint64_t started = 0;
  std::uint8_t layer = 0;
  bool live = false;
};

struct EffectPlay {
  glm::vec3 position{0};           // in the followed object's space when it follows one
  glm::quat rotation{1, 0, 0, 0};  // its forward axis (+z) is the effect's
  glm::vec3 target{0};             // the world point toTarget emitters fly to
  float scale = 1;                 // sizes, speeds and distances
  Entity* follow = nullptr;
  std::string_view node;  // a node of the followed object's model, or the object itself
  int layer = -1;         // -1: the followed object's layer, else 0
};

class EffectPool : public EngineModule {
 public:
  // Plays followed at most this many at once; past it the oldest gives way.
  static constexpr std::size_t kMaxEmissions = 256;

  EffectPool();
  static EffectPool& Of(Engine& engine) {
    EffectPool& pool = engine.Module<EffectPool>();
    pool.engine_ = &engine;
    return pool;
  }
  static EffectPool& Current() { return Of(Engine::Get()); }

  // Where a node of an object's drawn model stands in the world: set by the
  // framework that poses models (the first-person framework's install);
  // false when it cannot tell (no model read, no such node).
  using NodeLocator = bool (*)(const Entity& object, std::string_view node, glm::mat4& world);
  static void SetNodeLocator(NodeLocator locator);
  // The object's node in the world, or the object's own placement.
  static glm::mat4 Locate(const Entity& object, std::string_view node);

  // The effect template of that name read into a kind (once), or null when
  // the content has none or it holds no emitter.
  const EffectKind* Kind(std::string_view name);
  // Plays an effect; false when there is no such effect.
  bool Play(std::string_view name, const EffectPlay& play);
  void Play(const EffectKind& kind, const EffectPlay& play);

  // The share of their particles dense emitters emit: the engine's graphics
  // quality's effect density (graphics_quality.h), as of this frame.
  float density() const { return density_; }

  // Whether the window draws the effects (they play on all the same): a view
  // of the scene without them, for a test or a picture that compares.
  void SetShown(bool shown) { shown_ = shown; }
  bool shown() const { return shown_; }

  void RunStage(double dt) override;
  void SceneUnloaded() override { Clear(); }
  // Every particle and play gone (the kinds and their pools stay).
  void Clear();
  // Followed plays take their objects' (nodes') places as of now: the
  // window build asks before drawing, after the frame's last moves.
  void UpdatePlacements();

  // What an object a round struck looks to be made of, from the content's
  // SurfaceLooks (surface_looks.h); "" when it wears nothing they name.
  std::string_view GuessSurface(const Entity& struck);
  // The kind named prefix + middle + suffix ("Impact" "Metal" "Effect"),
  // found without making the name once it was asked for.
  const EffectKind* Kind(std::string_view prefix, std::string_view middle,
                         std::string_view suffix);

  // Alive now, of one effect or of all.
  std::size_t Alive(std::string_view effect) const;
  std::size_t alive() const;
  // Times an effect was played since the pool was made.
  std::uint64_t Played(std::string_view effect) const;

  // Kinds and emitters stay where they are as more are read.
  const std::deque<EffectEmitter>& emitters() const { return emitters_; }
  const std::deque<EffectKind>& kinds() const { return kinds_; }
  const std::vector<EffectEmission>& emissions() const { return emissions_; }
  // The placement of a followed-space particle's play.
  const glm::mat4& PlacementOf(const EffectParticle& p) const {
    return emissions_[p.emission - 1].placement;
  }

 private:
  const EffectKind* Read(const std::string& name);
  void Emit(EffectEmitter& e, const EffectEmission& from, std::uint32_t slot, int count);
  // `along`: how far along the way since the last frame (0 to 1) it is born.
  void Birth(EffectEmitter& e, const EffectEmission& from, std::uint32_t slot, float along);
  void Advance(EffectEmitter& e, float dt);
  std::uint32_t Intern(std::string_view node);
  std::size_t FreeEmission();
  float Random01();
  float Between(float a, float b) { return a + (b - a) * Random01(); }
  glm::vec3 InCone(float degrees);
  glm::vec3 InBall();

  std::deque<EffectKind> kinds_;
  std::deque<EffectEmitter> emitters_;
  std::vector<EffectEmission> emissions_;
  std::vector<std::string> nodes_;
  // By name; a name the content has no effect of maps to kNone.
  std::map<std::string, std::size_t, std::less<>> by_name_;
  // The content's looks of surfaces, read on the first guess.
  bool looks_read_ = false;
  std::vector<std::pair<const Asset*, std::string>> looks_;
  std::uint64_t random_ = 0x9E3779B97F4A7C15ull;
  std::uint64_t plays_ = 0;
  float density_ = 1;
  bool shown_ = true;
  void ReadDensity();
  // Its engine's content and graphics quality; the current engine's until known.
  Engine& engine() const { return engine_ ? *engine_ : Engine::Get(); }
  Engine* engine_ = nullptr;
};

}  // namespace sl
