/*
 * Carries out a whole shot inside one call to Fly: a ray is cast, and a hit passes through
 * SpawnImpact, Push and DamageStep before the bullet's entity is destroyed. Fly first stores the
 * flight direction and shooter, which those steps read. DamageStep wraps Deliver, which hands out
 * the damage by message, by direct call or both, and afterwards tells the shooting player if the
 * target was alive.
 */
#include "platform/fps/bullet.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/audio/audio_source.h"
#include "platform/fps/hit_zone.h"
#include "platform/fps/object_pool.h"
#include "platform/fps/player_events.h"
#include "platform/fps/shot_effects.h"
#include "platform/fps/surface_type.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"

namespace sl {

SL_DEFINE_COMPONENT(Bullet, Behaviour) {
  b.Field("damage", &Bullet::damage);
  b.Field("damageMode", &Bullet::damageMode);
  b.Field("damageMethodName", &Bullet::damageMethodName);
  b.Field("hitLayers", &Bullet::hitLayers);
  b.Field("impactForce", &Bullet::impactForce);
  b.Field("impactEffect", &Bullet::impactEffect);
  b.Field("impactSound", &Bullet::impactSound);
  b.Field("impactVolume", &Bullet::impactVolume);
  b.Field("surfaceNames", &Bullet::surfaceNames);
  b.Field("surfaceEffects", &Bullet::surfaceEffects);
  b.Field("surfaceSounds", &Bullet::surfaceSounds);
}

// Takes the shortest arc from (0, 0, 1), so the roll about `forward` is not something a caller can
// choose.
glm::quat RotationTowards(glm::vec3 forward) {
  // The two-vector form picks a half turn about a perpendicular axis when
  // `forward` points straight back.
  return glm::normalize(glm::quat(glm::vec3(0, 0, 1), forward));
}

std::optional<RaycastHit> Bullet::Fly(glm::vec3 origin, glm::vec3 direction, float range,
                                      Entity* shooter) {
  const float length = glm::length(direction);
  // Made unit length so that `range` stays in metres and the impulse keeps its size: (0, 0, 5)
  // with range 100 reaches 100, not 500. A zero direction casts no ray and counts as a miss.
  direction_ = length > 0 ? direction / length : glm::vec3(0, 0, 1);
  shooter_ = shooter;
  std::optional<RaycastHit> hit;
  if (length > 0) hit = Physics::Raycast(origin, direction_, range, hitLayers);
  if (hit) {
    SpawnImpact(*hit);
    Push(*hit);
    DamageStep(*hit);
  }
  // Comes last on a hit and a miss alike, because the steps above still use this entity.
  FrameworkUtility::Destroy(entity());
  return hit;
}

int Bullet::SurfaceIndex(const Entity& hit) const {
  const std::string surface = SurfaceType::Of(hit);
  if (surface.empty()) return -1;
  // If a name is listed twice, the first entry wins.
  for (std::size_t i = 0; i < surfaceNames.size(); ++i)
    if (surfaceNames[i] == surface) return static_cast<int>(i);
  return -1;
}

void Bullet::SpawnImpact(const RaycastHit& hit) {
  const int surface = SurfaceIndex(hit.entity());
  // The effect and sound lists may be shorter than surfaceNames. Index 2 in a list of two gives
  // null, which leads to the default.
  const auto listed = [surface](const auto& list) {
    return surface >= 0 && static_cast<std::size_t>(surface) < list.size()
               ? list[static_cast<std::size_t>(surface)]
               : nullptr;
  };
  Template* effect = listed(surfaceEffects);
  // Effect and sound fall back separately, so a surface may have its own sound and still use the
  // default effect.
  if (!effect) effect = impactEffect;
  AudioClip* sound = listed(surfaceSounds);
  if (!sound) sound = impactSound;

  AudioSource* speaker = nullptr;
  if (effect) {
    Entity& copy =
        FrameworkUtility::Instantiate(effect->root(), hit.point, RotationTowards(hit.normal));
    speaker = copy.GetComponent<AudioSource>();
  }
  // Also covers a hit without any effect. If the shooter has no audio source either, the sound is
  // dropped.
  if (!speaker && shooter_) speaker = shooter_->GetComponent<AudioSource>();
  if (sound && speaker) speaker->PlayOneShot(sound, impactVolume);
  shot_effects::Impact(hit, entity().name());
}

void Bullet::Push(const RaycastHit& hit) const {
  if (hit.rigidBody && impactForce > 0)
    hit.rigidBody->AddForceAtPosition(direction_ * impactForce, hit.point, ForceMode::kImpulse);
}

void Bullet::DamageStep(const RaycastHit& hit) {
  // Asked before the hit: the hit may be the one that ends it.
  const DamageHandler* struck = DamageHandlerOf(hit.entity());
  // Kept as a bool because `struck` may no longer be valid once the damage has been delivered.
  const bool living =
      damageMode != DamageMode::kNone && struck && struck->isActiveAndEnabled() && !struck->dead();
  {
    // The braces end the blow as soon as Deliver returns, before AfterDamageStep runs.
    const DamageBlow blow({damage, hit.point, direction_, shooter_.get(), shooter_.get()});
    Deliver(hit);
  }
  AfterDamageStep(hit);
  // The round that kills still reports, as its target was alive beforehand; one that strikes a
  // dead or disabled handler does not.
  if (!living || !shooter_) return;
  if (PlayerEvents* player = shooter_->GetComponentInParent<PlayerEvents>())
    player->roundHit.Send(hit);
}

void Bullet::Deliver(const RaycastHit& hit) {
  Entity& target = hit.entity();
  const bool told = SendsDamageMessage(damageMode);
  if (told) {
    BeforeDamageMessage(hit);
    target.SendMessage(damageMethodName, Value(damage));
  }
  if (!UsesDamageHandler(damageMode)) return;
  // One hit reaches each receiver once: a zone or handler on the hit object
  // that the message reached has had the damage already.
  const auto reached = [&](const Component& receiver) {
    return told && &receiver.entity() == &target && AnswersMessage(receiver, damageMethodName);
  };
  // Built after the hook, so a `damage` changed in BeforeDamageMessage is the amount passed on
  // here.
  const DamageInfo info{damage, hit.point, direction_, shooter_.get(), shooter_.get()};
  // A zone takes precedence even when the message has already reached it: the handler is then not
  // tried, which would count the hit twice.
  if (HitZone* zone = HitZone::On(target)) {
    if (!reached(*zone)) zone->TakeHit(info);
  } else if (DamageHandler* handler = DamageHandlerOf(target)) {
    if (!reached(*handler)) handler->Damage(info);
  }
}

}  // namespace sl
