#include "platform/fps/crosshair.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/core/engine.h"
#include "platform/fps/damage_handler.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/material.h"

namespace sl {
namespace {

constexpr float kDegreesPerRadian = 180 / glm::pi<float>();

// The enemy a collider belongs to: the nearest object upwards that can be
// hurt, so a head and a body of one soldier are one enemy.
Entity& EnemyOf(Entity& hit) {
  for (Entity* e = &hit; e; e = e->parent())
    if (e->GetComponent<DamageHandler>()) return *e;
  return hit;
}

// The colliders on `e` and under it, in scene order; only those active in
// the hierarchy can be in the world.
void CollectColliders(const Entity& e, std::vector<const Collider*>& out) {
  if (!e.activeInHierarchy()) return;
  for (const auto& c : e.components())
    if (c->GetClass().IsA(Collider::StaticClass()))
      out.push_back(static_cast<const Collider*>(c.get()));
  for (std::size_t i = 0; i < e.childCount(); ++i) CollectColliders(*e.child(i), out);
}

}  // namespace

SL_DEFINE_COMPONENT(Crosshair, Behaviour) {
  b.Field("player", &Crosshair::player);
  b.Field("camera", &Crosshair::camera);
  b.Field("enemyLayers", &Crosshair::enemyLayers);
  b.Field("trackingRadius", &Crosshair::trackingRadius);
  b.Field("maxDistance", &Crosshair::maxDistance);
  b.Field("driftSpeed", &Crosshair::driftSpeed);
  b.Field("assistedTargeting", &Crosshair::assistedTargeting);
  b.Field("enemyCrosshairTexture", &Crosshair::enemyCrosshairTexture);
  b.Field("crosshairRenderer", &Crosshair::crosshairRenderer);
  b.Field("interacting", &Crosshair::interacting);
}

PlayerEvents* Crosshair::watched() const {
  return player ? player.get() : PlayerEvents::Local();
}

FirstPersonCamera* Crosshair::aimCamera() const {
  if (camera) return camera.get();
  const PlayerEvents* p = watched();
  return p ? p->entity().GetComponentInChildren<FirstPersonCamera>() : nullptr;
}

bool Crosshair::Blocked() const {
  const PlayerEvents* p = watched();
  return interacting || (p && p->dead.active());
}

void Crosshair::Update() {
  tracking_ = false;
  const FirstPersonCamera* cam = aimCamera();
  if (!cam) return;
  const Transform& view = cam->transform();
  const glm::vec3 from = view.position();
  const glm::vec3 forward = view.forward();

  if (!Blocked()) FindEnemy(from, forward);
  Drift(view);
  if (tracked_ && !Blocked()) tracking_ = Sweep(from, forward);
  if (tracking_) {
    ShowEnemyTexture();
    return;
  }
  OnNoEnemyInReach();
  tracked_ = nullptr;
  RestoreTexture();
}

void Crosshair::FindEnemy(glm::vec3 from, glm::vec3 forward) {
  const auto hit = Physics::Raycast(from, forward, maxDistance, enemyLayers);
  if (!hit) return;
  // Anything but an enemy between the camera and the enemy hides it.
  if (Physics::Linecast(from, hit->point, ~enemyLayers)) return;
  Entity& enemy = EnemyOf(hit->entity());
  tracked_ = &enemy;
  // The middle of the part hit, kept in the enemy's own space so the
  // crosshair follows it as it moves.
  aim_point_ = enemy.transform().InverseTransformPoint(hit->collider->worldShape().center);
}

bool Crosshair::Sweep(glm::vec3 from, glm::vec3 forward) {
  const float reach = std::min(TrackingReach(), maxDistance);
  if (!(reach > 0) || !tracked_) return false;
  // Only hits on the tracked enemy count, so the sphere is swept against its
  // colliders alone, one hit each as a sweep through the world reports them,
  // rather than through the whole world.
  enemy_colliders_.clear();
  CollectColliders(*tracked_, enemy_colliders_);
  PhysicsWorld& world = PhysicsWorld::Current();
  int hits = 0;
  for (const Collider* c : enemy_colliders_)
    hits +=
        world.SphereCastAgainst(*c, from, trackingRadius, forward, reach, enemyLayers).has_value();
  for (int i = 0; i < hits; ++i) OnEnemyInReach();
  return hits > 0;
}

void Crosshair::Drift(const Transform& view) {
  glm::vec2 target{0, 0};
  if (const Entity* enemy = tracked_.get(); enemy && assistedTargeting) {
    const glm::vec3 local = view.InverseTransformDirection(
        enemy->transform().TransformPoint(aim_point_) - view.position());
    if (local.z > 0)
      target =
          glm::vec2(std::atan2(local.x, local.z), std::atan2(local.y, local.z)) * kDegreesPerRadian;
  }
  const glm::vec2 to_go = target - offset_;
  const float distance = glm::length(to_go);
  const float step = driftSpeed * static_cast<float>(Engine::Get().time().deltaTime);
  offset_ = distance <= step ? target : offset_ + to_go * (step / distance);
}

void Crosshair::ShowEnemyTexture() {
  if (!enemyCrosshairTexture || !crosshairRenderer) return;
  Material* material = crosshairRenderer->material();
  if (!material) return;
  if (!showing_enemy_) restore_ = material->mainTexture();
  material->SetMainTexture(enemyCrosshairTexture);
  showing_enemy_ = true;
}

void Crosshair::RestoreTexture() {
  if (!showing_enemy_) return;
  showing_enemy_ = false;
  if (!crosshairRenderer) return;
  Material* material = crosshairRenderer->material();
  if (material && material->mainTexture() == enemyCrosshairTexture)
    material->SetMainTexture(restore_);
}

}  // namespace sl
