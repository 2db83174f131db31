/*
 * Fires an agent's single shots: TryFire checks the rate, scatters the aim, then either launches a
 * copy of the bullet template or settles the shot at once through Strike. Both paths rejoin for
 * the firing animation, the noise and the sound hook. Awake comes first and fills whichever of the
 * shooter, animation and audio references are still unset from the gun's object and its parents.
 */
#include "platform/tactical/agent_gun.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/engine.h"
#include "platform/fps/player_damage_handler.h"
#include "platform/fps/shot_effects.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/effect_pool.h"
#include "platform/tactical/agent_ai.h"
#include "platform/tactical/agent_animation.h"
#include "platform/tactical/agent_bullet.h"

namespace sl {
namespace {

bool IsUnder(const Entity* e, const Entity* root) {
  // A null root matches nothing, so with no shooter known a shot passes through no one.
  for (; e && root; e = e->parent())
    if (e == root) return true;
  return false;
}

// A rotation whose forward axis is `direction` (unit), keeping y up.
glm::quat Facing(glm::vec3 direction) {
  // Crossing y with a nearly vertical direction leaves almost no length to normalize, so z stands
  // in as up there. For direction (0, 0, 1) the right axis comes out as (1, 0, 0).
  const glm::vec3 up = std::abs(direction.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::vec3 right = glm::normalize(glm::cross(up, direction));
  const glm::vec3 true_up = glm::cross(direction, right);
  return glm::quat_cast(glm::mat3(right, true_up, direction));
}

}  // namespace

SL_DEFINE_COMPONENT(AgentGun, Behaviour) {
  b.Field("fireRate", &AgentGun::fireRate);
  b.Field("accuracy", &AgentGun::accuracy);
  b.Field("maxSpread", &AgentGun::maxSpread);
  b.Field("damage", &AgentGun::damage);
  b.Field("range", &AgentGun::range);
  b.Field("muzzle", &AgentGun::muzzle);
  b.Field("bulletTemplate", &AgentGun::bulletTemplate);
  b.Field("bulletSound", &AgentGun::bulletSound);
  b.Field("audioSource", &AgentGun::audioSource);
  b.Field("noiseRadius", &AgentGun::noiseRadius);
  b.Field("shooter", &AgentGun::shooter);
}

void AgentGun::Awake() {
  // The walk starts at the gun itself, so the nearest match going up wins and a reference already
  // set is kept.
  for (Entity* e = &entity(); e; e = e->parent()) {
    if (!audioSource) audioSource = e->GetComponent<AudioSource>();
    if (!animation_) animation_ = e->GetComponent<AgentAnimation>();
    if (!shooter && e->GetComponent<AgentAI>()) shooter = e;
  }
}

glm::vec3 AgentGun::MuzzlePosition() const {
  return muzzle ? muzzle->transform().position() : transform().position();
}

bool AgentGun::ready() const {
  return isActiveAndEnabled() && Engine::Get().time().time >= next_shot_;
}

glm::vec3 AgentGun::Scatter(glm::vec3 direction) {
  Random& random = Engine::Get().random();
  // The defaults give (1 - 0.7) x 8 = 2.4, so yaw and pitch each stay within 2.4 degrees either
  // way. The clamps keep the cone from going negative, which would swap the bounds of the draws
  // below.
  const float cone = (1 - std::clamp(accuracy, 0.0f, 1.0f)) * std::max(0.0f, maxSpread);
  // Both drawn on every shot, so a run's draws do not depend on the accuracy.
  const float yaw = random.Range(-cone, cone);
  const float pitch = random.Range(-cone, cone);
  const glm::quat turn = Facing(direction) * glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) *
                         glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0));
  return glm::normalize(turn * glm::vec3(0, 0, 1));
}

std::optional<RaycastHit> AgentGun::Strike(glm::vec3 from, glm::vec3 direction, float range,
                                           float damage, Entity* shooter) {
  // Needs the hits nearest first: the loop returns at the first one outside the shooter's tree, so
  // a wall in front of the player takes the shot.
  for (const RaycastHit& hit : Physics::RaycastAll(from, direction, range)) {
    Entity& e = hit.collider->entity();
    if (IsUnder(&e, shooter)) continue;
    // Agents' shots hurt the player only; anything else just stops them.
    if (auto* player = e.GetComponentInParent<PlayerDamageHandler>()) {
      DamageInfo info;
      info.amount = damage;
      info.point = hit.point;
      info.direction = direction;
      info.source = shooter;
      player->Damage(info);
    } else {
      shot_effects::Impact(hit);
    }
    return hit;
  }
  return std::nullopt;
}

bool AgentGun::TryFire(glm::vec3 aim) {
  if (!ready()) return false;
  const double now = Engine::Get().time().time;
  // Counted from this shot's own time, so a late shot is not made up for by a quicker one after
  // it. A rate of 2 gives 0.5 s; the floor turns a rate of 0 into a 1000 s wait instead of a
  // division by zero.
  next_shot_ = now + 1.0 / std::max(1e-3f, fireRate);
  ++shots_;
  const glm::vec3 from = MuzzlePosition();
  const glm::vec3 line = aim - from;
  const float length = glm::length(line);
  // An aim point on the muzzle leaves no line to normalize, so the gun's forward axis is used.
  const glm::vec3 direction = Scatter(length > 1e-5f ? line / length : transform().forward());
  // Its looks: a flash at the muzzle, and the round in flight or a tracer
  // along the instant line (platform/fps/shot_effects.h).
  EffectPool& effects = EffectPool::Current();
  const Entity& fire_point = muzzle ? *muzzle : entity();
  if (bulletTemplate) {
    Entity& copy = Engine::Get().Instantiate(bulletTemplate->root(), from, Facing(direction));
    // A copy without an AgentBullet is still launched, but takes none of the gun's numbers.
    if (auto* bullet = copy.GetComponent<AgentBullet>()) {
      bullet->damage = damage;
      bullet->maxDistance = range;
      bullet->shooter = shooter;
    }
    const EffectKind* flash = effects.Kind(bulletTemplate->name(), "FlashEffect", "");
    shot_effects::Gunshot(flash ? flash : effects.Kind("AgentGunFlashEffect"), nullptr,
                          fire_point, "", direction, from);
    shot_effects::InFlight(copy);
  } else {
    const auto hit = Strike(from, direction, range, damage, shooter.get());
    shot_effects::Gunshot(effects.Kind("AgentGunFlashEffect"), effects.Kind("AgentGunTracerEffect"),
                          fire_point, "", direction, hit ? hit->point : from + direction * range);
  }
  if (animation_) animation_->Shot();
  // Listeners are pointed at the aim point, not the muzzle; naming the shooter lets its own
  // perception skip the noise.
  NoiseBoard::Current().Emit(from, noiseRadius, aim, shooter.get());
  if (bulletSound) OnGunshot();
  return true;
}

void AgentGun::OnGunshot() {
  if (audioSource) audioSource->PlayOneShot(bulletSound, 1);
}

}  // namespace sl
