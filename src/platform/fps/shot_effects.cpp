/*
 * Turns shots, hits, throws and blasts into plays on the current EffectPool. Effects are looked up
 * by name, built from a template or surface name and a suffix, and a name without an effect either
 * falls back to a general one or plays nothing. A weapon's shot goes through Shot: its constructor
 * plays the flash and fixes the muzzle point, and Round then draws tracers from that point, so it
 * has to be built before the rounds fly. Guns without a Weapon go through Gunshot, which DrawnShot
 * also uses once it has worked out where a hit or a miss ends.
 */
#include "platform/fps/shot_effects.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/animation/animator.h"
#include "platform/animation/model_pose.h"
#include "platform/core/entity.h"
#include "platform/core/template_asset.h"
#include "platform/fps/bullet.h"
#include "platform/fps/explosion.h"
#include "platform/fps/first_person_camera.h"
#include "platform/fps/grenade.h"
#include "platform/fps/hit_zone.h"
#include "platform/fps/player_events.h"
#include "platform/fps/surface_type.h"
#include "platform/fps/weapon.h"
#include "platform/fps/weapon_view_model.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/effect_pool.h"
#include "platform/render/mesh.h"
#include "platform/render/skinned_mesh_renderer.h"

namespace sl::shot_effects {
namespace {

constexpr std::string_view kMuzzle = "Muzzle";
// A tracer shorter than this is hidden in its own flash.
constexpr float kShortestTracer = 1.5f;
// How far under a blast its mark may lie.
constexpr float kMarkReach = 1.5f;

// The fourth column of an affine matrix holds its position.
glm::vec3 Translation(const glm::mat4& m) {
  return glm::vec3(m[3]);
}

// The weapon in hand is drawn by a camera of its own (the weapon camera),
// narrower than the world's: the world point the world's camera shows where
// the weapon camera shows `point`, so a tracer leaves the muzzle as seen.
glm::vec3 SeenByTheWorldsCamera(const Weapon& weapon, const Entity& model, glm::vec3 point) {
  const PlayerEvents* player = weapon.entity().GetComponentInParent<PlayerEvents>();
  const FirstPersonCamera* view =
      player ? player->entity().GetComponentInChildren<FirstPersonCamera>() : nullptr;
  if (!view) return point;
  const Entity& eye = view->entity();
  const Camera* world = eye.GetComponent<Camera>();
  const Camera* near = nullptr;
  // Only direct children of the eye are searched, and the first camera that draws the model's
  // layer is taken as the weapon camera.
  for (std::size_t i = 0; i < eye.childCount() && !near; ++i)
    if (const Camera* c = eye.child(i)->GetComponent<Camera>();
        c && c->DrawsLayer(model.layer()) && c != world)
      near = c;
  // When the world's camera draws the model's layer itself, the model already appears where it
  // stands and the point needs no correction.
  if (!world || !near || world->DrawsLayer(model.layer())) return point;
  // A point's place on screen goes by x / (depth * tan(fov / 2)), so scaling x and y by the ratio
  // of the tangents moves it to the same place in the other view. With 60 degrees for the world
  // and 40 for the weapon, k is 0.577 / 0.364 = 1.59: a muzzle 0.1 right of the axis moves to
  // 0.159, its depth unchanged. This holds while the weapon camera shares the eye's position and
  // rotation, since only the eye's placement is used.
  const float k = std::tan(glm::radians(world->fieldOfView) / 2) /
                  std::tan(glm::radians(near->fieldOfView) / 2);
  const glm::mat4 placement = eye.transform().localToWorld();
  glm::vec3 local = glm::vec3(glm::inverse(placement) * glm::vec4(point, 1));
  local.x *= k;
  local.y *= k;
  return glm::vec3(placement * glm::vec4(local, 1));
}

void PlayTracer(EffectPool& pool, const EffectKind* tracer, glm::vec3 from, glm::vec3 to) {
  if (!tracer) return;
  const glm::vec3 way = to - from;
  const float length = glm::length(way);
  // Leaving here also keeps the division by length below away from zero.
  if (length < kShortestTracer) return;
  EffectPlay play;
  play.position = from;
  play.rotation = RotationTowards(way / length);
  play.target = to;
  pool.Play(*tracer, play);
}

}  // namespace

// A SurfaceType wins over a hit zone, so an enemy's box marked "Metal" gives metal impacts. The
// guess comes last. The returned view may point into the SurfaceType's own string, so use it
// before that component changes or goes.
std::string_view SurfaceOf(const RaycastHit& hit) {
  const Entity& e = hit.entity();
  if (const SurfaceType* marked = e.GetComponentInParent<SurfaceType>()) return marked->surface;
  if (HitZone::On(e)) return "Flesh";
  return EffectPool::Current().GuessSurface(e);
}

void Impact(const RaycastHit& hit, std::string_view round) {
  EffectPool& pool = EffectPool::Current();
  const std::string_view surface = SurfaceOf(hit);
  EffectPlay play;
  play.position = hit.point;
  play.rotation = RotationTowards(hit.normal);
  // Flesh skips the round's own impact, so a knife on an enemy still plays the flesh effect. A
  // round without an impact of its own goes on to the surface's.
  if (surface != "Flesh" && !round.empty())
    if (const EffectKind* own = pool.Kind(round, "ImpactEffect", "")) {
      pool.Play(*own, play);
      return;
    }
  // For "Metal" this asks for ImpactMetalEffect and then for the plain ImpactEffect. The hole
  // below falls back in the same way, but on its own: a surface may have a special impact and a
  // general hole.
  const EffectKind* impact = pool.Kind("Impact", surface, "Effect");
  if (!impact) impact = pool.Kind("ImpactEffect");
  if (impact) pool.Play(*impact, play);
  // No hole in flesh or water, nor on what a rigid body may carry away.
  if (surface == "Flesh" || surface == "Water" || hit.rigidBody) return;
  const EffectKind* hole = pool.Kind("BulletHole", surface, "Effect");
  if (!hole) hole = pool.Kind("BulletHoleEffect");
  if (hole) pool.Play(*hole, play);
}

// Keeps a reference to the weapon, so a Shot must not outlive it. Without a template to send it
// returns early, and tracers_ stays false so that Round does nothing.
Shot::Shot(const Weapon& weapon, bool rounds) : weapon_(weapon) {
  const Template* sent = rounds ? weapon.bullet : weapon.projectile;
  if (!sent) return;
  EffectPool& pool = EffectPool::Current();
  const Weapon::Aim aim = weapon.CurrentAim();
  muzzle_ = aim.origin;
  const EffectKind* flash = pool.Kind(sent->name(), "FlashEffect", "");
  const WeaponViewModel* model = weapon.entity().GetComponentInChildren<WeaponViewModel>();
  if (model && model->entity().activeInHierarchy()) {
    const Entity& drawn = model->entity();
    // Through the scope no weapon is drawn, so no flash at its muzzle.
    if (flash && !model->hidden()) {
      EffectPlay play;
      play.follow = const_cast<Entity*>(&drawn);
      play.node = kMuzzle;
      pool.Play(*flash, play);
    }
    // The muzzle is located even when the scope hides the model: the flash is dropped, but the
    // tracers still start from there. Without an active model they start at the aim's origin, set
    // above.
    muzzle_ = SeenByTheWorldsCamera(weapon, drawn, Translation(EffectPool::Locate(drawn, kMuzzle)));
  } else if (flash) {
    EffectPlay play;
    play.position = aim.origin;
    play.rotation = aim.rotation;
    play.layer = weapon.entity().layer();
    pool.Play(*flash, play);
  }
  // A throw leaves this false. Round relies on it before it reads the weapon's bullet template,
  // which a throw need not have.
  tracers_ = rounds;
}

void Shot::Round(glm::vec3 origin, glm::vec3 direction, float range,
                 const std::optional<RaycastHit>& hit) const {
  if (!tracers_) return;
  EffectPool& pool = EffectPool::Current();
  // The range is measured along direction, which has to be of unit length for a miss to end at the
  // right distance.
  const glm::vec3 end = hit ? hit->point : origin + direction * range;
  PlayTracer(pool, pool.Kind(weapon_.bullet->name(), "TracerEffect", ""), muzzle_, end);
}

// The flash faces `direction`, while the tracer runs from the muzzle to `end` whatever the
// direction says; the caller keeps the two in agreement. A zero direction turns the flash along
// +z.
void Gunshot(const EffectKind* flash, const EffectKind* tracer, const Entity& muzzle,
             std::string_view node, glm::vec3 direction, glm::vec3 end) {
  EffectPool& pool = EffectPool::Current();
  const glm::vec3 from = Translation(EffectPool::Locate(muzzle, node));
  if (flash) {
    EffectPlay play;
    play.position = from;
    const float length = glm::length(direction);
    play.rotation = RotationTowards(length > 0 ? direction / length : glm::vec3(0, 0, 1));
    pool.Play(*flash, play);
  }
  PlayTracer(pool, tracer, from, end);
}

void DrawnShot(const Entity& muzzle, std::string_view node, glm::vec3 target, bool hit) {
  EffectPool& pool = EffectPool::Current();
  const glm::vec3 from = Translation(EffectPool::Locate(muzzle, node));
  const glm::vec3 way = target - from;
  const float length = glm::length(way);
  const glm::vec3 direction = length > 1e-4f ? way / length : glm::vec3(0, 0, 1);
  // The side is level and square to the shot. For a muzzle at the origin and a target at (0, 0,
  // 10) it is (1, 0, 0), so a miss ends at (0.9, 0, 18). A shot straight up or down has no such
  // cross product and takes the x axis.
  glm::vec3 side = glm::cross(glm::vec3(0, 1, 0), direction);
  side = glm::length(side) > 1e-4f ? glm::normalize(side) : glm::vec3(1, 0, 0);
  // A miss passes a little to the side and flies on.
  const glm::vec3 end = hit ? target : target + side * 0.9f + direction * 8.0f;
  Gunshot(pool.Kind("AgentGunFlashEffect"), pool.Kind("AgentGunTracerEffect"), muzzle, node,
          direction, end);
}

// The lookup goes by the copy's entity name, so a copy renamed before this call loses its effect
// or gets another.
void InFlight(const Entity& copy) {
  EffectPool& pool = EffectPool::Current();
  if (const EffectKind* kind = pool.Kind(copy.name(), "Effect", "")) {
    EffectPlay play;
    play.follow = const_cast<Entity*>(&copy);
    play.layer = 0;
    pool.Play(*kind, play);
  }
}

void Thrown(const Grenade& grenade) {
  InFlight(grenade.entity());
}

void Blast(Explosion& blast) {
  EffectPool& pool = EffectPool::Current();
  const std::string& name = blast.entity().name();
  const glm::vec3 centre = blast.transform().position();
  if (const EffectKind* kind = pool.Kind(name, "Effect", "")) {
    EffectPlay play;
    play.position = centre;
    play.rotation = RotationTowards(glm::vec3(0, 1, 0));
    pool.Play(*kind, play);
  }
  // The mark lies on the first thing under the blast that stands still (not
  // the grenade's own body, gone at the end of this frame).
  if (const EffectKind* mark = pool.Kind(name, "MarkEffect", ""))
    for (const RaycastHit& ground : Physics::RaycastAll(centre + glm::vec3(0, 0.3f, 0),
                                                        glm::vec3(0, -1, 0), 0.3f + kMarkReach))
      if (!ground.rigidBody) {
        // The ray starts 0.3 above the centre, so ground level with the blast or slightly above it
        // is still met, and its length of 1.8 ends it 1.5 below the centre. The break leaves one
        // mark per blast.
        EffectPlay play;
        play.position = ground.point;
        play.rotation = RotationTowards(ground.normal);
        pool.Play(*mark, play);
        break;
      }
}

// On false, `world` is left as it was; that happens without a skinned mesh, before its model is
// loaded, or when no node has the name.
bool LocateModelNode(const Entity& object, std::string_view node, glm::mat4& world) {
  const auto* skin = object.GetComponent<SkinnedMeshRenderer>();
  if (!skin || !skin->mesh) return false;
  const ModelData* model = skin->mesh->loadedModel();
  if (!model) return false;
  // The node count stands for "not found". The loop runs to the end, so of several nodes with one
  // name the last is used.
  std::size_t index = model->nodes.size();
  for (std::size_t i = 0; i < model->nodes.size(); ++i)
    if (model->nodes[i].name == node) index = i;
  if (index == model->nodes.size()) return false;
  // Without a driving animator the pose stays as the model gives it. Both poses are built anew on
  // each call, which costs more the more nodes the model has.
  ModelPose pose(*model), scratch(*model);
  if (const Animator* animator = DrivingAnimator(object))
    PoseFromPlayback(animator->playback(), pose, scratch);
  std::vector<glm::mat4> matrices;
  pose.ModelMatrices(matrices);
  // The matrices are in the model's space and in the order of its nodes, so the object's own
  // placement goes on the left.
  world = object.transform().localToWorld() * matrices[index];
  return true;
}

}  // namespace sl::shot_effects
