#pragma once
// What the framework's shots, hits, throws and blasts look like: the effects
// it plays on the effect pool (platform/render/effect_pool.h), as engine
// data, so none of them changes an object or a random number of the game.
// Each effect is the template of that name, when the content has one:
//
// | when | effect | where |
// |---|---|---|
// | a weapon's shot of rounds of template R (a throw of P) | RFlashEffect (PFlashEffect) | at the "Muzzle" of the weapon's model in hand, moving with it, on its layer |
// | each round of it | RTracerEffect | from that muzzle to where the round struck, or as far as its range |
// | a round (the player's or an agent's) striking a surface S | ImpactSEffect, else ImpactEffect | at the point, facing out of the surface |
// | ... on anything but flesh or water that no rigid body moves | BulletHoleSEffect, else BulletHoleEffect | on the surface |
// | ... of a round of template R that has RImpactEffect (a knife's stab), but on flesh | RImpactEffect instead, and no hole | at the point |
// | a thrown grenade or shell of template G in flight | GEffect | following it while it flies |
// | an explosion of template X | XEffect, and XMarkEffect on the ground under it (within 1.5 m) | at the blast |
//
// A hit's surface is its collider's SurfaceType (surface_type.h); a hit zone
// (an enemy's hit box) is "Flesh"; an unmarked surface is guessed from what
// it wears (EffectPool::GuessSurface: the SurfaceLooks of the content).

#include <optional>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/raycast_hit.h"

namespace sl {

class Entity;
class Explosion;
class Grenade;
class Weapon;
struct EffectKind;

namespace shot_effects {

// The surface a hit struck, for its effects ("" when nothing tells).
std::string_view SurfaceOf(const RaycastHit& hit);

// The impact (and hole) of a round of template `round` on what it struck:
// flesh bleeds whatever struck it; a round whose template has an impact of
// its own (RImpactEffect: a knife's scuff) plays that and leaves no hole.
void Impact(const RaycastHit& hit, std::string_view round = {});

// A weapon's shot, as it leaves: the flash, and each round's tracer as it lands.
class Shot {
 public:
  // `rounds`: the shot sends rounds (its bullet template), else a throw.
  Shot(const Weapon& weapon, bool rounds);
  // A round of the shot, sent from `origin` along `direction`, struck `hit`
  // (or nothing within `range`).
  void Round(glm::vec3 origin, glm::vec3 direction, float range,
             const std::optional<RaycastHit>& hit) const;

 private:
  const Weapon& weapon_;
  glm::vec3 muzzle_{0};
  int layer_ = 0;
  bool tracers_ = false;
};

// A gun that is no player's weapon (an agent's, an enemy's model) fires:
// `flash` at `muzzle` (at its drawn model's `node` when given), facing
// `direction`, and `tracer` from there to `end`. Either may be null.
void Gunshot(const EffectKind* flash, const EffectKind* tracer, const Entity& muzzle,
             std::string_view node, glm::vec3 direction, glm::vec3 end);
// A shot that casts no ray (the game's simple enemies decide a hit by a
// draw): the agents' flash at `muzzle` (at its drawn model's `node` when
// given) and their tracer to `target` when it hit, or past its side when it
// missed.
void DrawnShot(const Entity& muzzle, std::string_view node, glm::vec3 target, bool hit);

// The effect of a copy of a template in flight (a flying round, a grenade),
// following it: the template's name + "Effect".
void InFlight(const Entity& copy);

// A grenade starting its flight.
void Thrown(const Grenade& grenade);
// The explosion listener (installed by the framework).
void Blast(Explosion& blast);

// Where a node of an object's drawn model stands in the world: the object's
// skinned model, posed by its driving animator, once the window build has
// read the model. The effect pool's node locator.
bool LocateModelNode(const Entity& object, std::string_view node, glm::mat4& world);

}  // namespace shot_effects
}  // namespace sl
