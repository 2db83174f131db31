/*
 * Finds the scene's mission parts, living enemies and objectives by type, keeps references to
 * them, and answers questions about the player from those references. Scan replaces every
 * reference and rebuilds every list, so an index into enemies means nothing after the next scan.
 * The readers below it look at the referenced objects at the moment of the call and fall back to a
 * neutral value when one is null. SeenEnemy does the same for one enemy, using the collider order
 * that Scan fixed.
 */
#include "bot/level_sight.h"

#include <algorithm>

#include "combat/ammunition_crate.h"
#include "combat/game_crosshair.h"
#include "combat/granade_controller.h"
#include "combat/swtiching_weapons_script.h"
#include "enemies/boss_ai_script.h"
#include "enemies/level_enemy_spawning_detector.h"
#include "enemies/soldier.h"
#include "mission/game_player_input.h"
#include "mission/level_manager_script.h"
#include "mission/level_placement_manager.h"
#include "mission/player_manager.h"
#include "objectives/bomb_adjuster.h"
#include "objectives/bomb_trigger_script.h"
#include "objectives/door_opening_script.h"
#include "objectives/key_collection_script.h"
#include "objectives/navigation_manager.h"
#include "platform/core/engine.h"
#include "platform/fps/first_person_camera.h"
#include "platform/fps/player_damage_handler.h"
#include "platform/fps/player_events.h"
#include "platform/fps/weapon_set.h"
#include "platform/physics/collider.h"
#include "platform/tactical/agent_health.h"

namespace bot {
namespace {

// Enemies are what the game fights with: the tactical agents, the soldier and
// the boss. Other damage handlers (a range's target dummy, the player) are not.
bool IsEnemy(const sl::DamageHandler& d) {
  return dynamic_cast<const sl::AgentHealth*>(&d) || dynamic_cast<const game::Soldier*>(&d) ||
         dynamic_cast<const game::BossAIScript*>(&d);
}

template <class T>
void Collect(sl::Engine& engine, std::vector<sl::Ref<T>>& out) {
  out.clear();
  for (T* c : engine.FindObjectsOfType<T>()) out.emplace_back(c);
}

float Volume(const sl::Collider& c) {
  const sl::WorldShape s = c.worldShape();
  switch (s.kind) {
    case sl::ShapeKind::kBox:
      return s.halfExtents.x * s.halfExtents.y * s.halfExtents.z * 8;
    case sl::ShapeKind::kSphere:
      return s.radius * s.radius * s.radius * 4.19f;
    case sl::ShapeKind::kCapsule:
      return s.radius * s.radius * s.height * 3.14f;
    default:
      return 0;
  }
}

}  // namespace

bool SeenEnemy::Alive() const {
  if (!health || !health->isActiveAndEnabled() || health->dead()) return false;
  // An agent whose death has started is out of play even while dead() still says false.
  if (const auto* agent = dynamic_cast<const sl::AgentHealth*>(health.get()))
    return !agent->deathStarted();
  return true;
}

glm::vec3 SeenEnemy::AimPoint() const {
  // Targets keep the order Scan gave them, so the first one still in the world is the best left;
  // those gone since the scan are passed over.
  for (const sl::Ref<sl::Collider>& c : targets)
    if (c && c->inWorld()) return c->worldShape().center;
  return Feet() + glm::vec3(0, 1.2f, 0);
}

glm::vec3 SeenEnemy::Feet() const {
  return health ? health->transform().position() : glm::vec3(0);
}

// Climbs the parents from the object, so a limb or collider nested at any depth counts as the
// enemy's, and so does the handler's own object.
bool SeenEnemy::Owns(const sl::Entity& object) const {
  if (!health) return false;
  for (const sl::Transform* t = &object.transform(); t; t = t->parent())
    if (t == &health->transform()) return true;
  return false;
}

bool LevelSight::Scan(sl::Engine& engine) {
  placement = engine.FindObjectOfType<game::LevelPlacementManager>();
  levelManager = engine.FindObjectOfType<game::LevelManagerScript>();
  playerManager = engine.FindObjectOfType<game::PlayerManager>();
  input = engine.FindObjectOfType<game::GamePlayerInput>();
  // These four come from the input component, so they belong to one player; without an input they
  // become null instead of keeping the last scan's values.
  player = input ? input->player.get() : nullptr;
  body = input ? input->entity().GetComponent<sl::PlayerDamageHandler>() : nullptr;
  weapons = input ? input->entity().GetComponent<sl::WeaponSet>() : nullptr;
  view = input ? input->view.get() : nullptr;
  crosshair = engine.FindObjectOfType<game::GameCrosshair>();
  grenades = engine.FindObjectOfType<game::GranadeController>();
  navigation = engine.FindObjectOfType<game::NavigationManager>();
  slots = engine.FindObjectOfType<game::SwtichingWeaponsScript>();

  const sl::LayerMask enemy_layers = crosshair ? crosshair->enemyLayers : sl::kAllLayers;
  enemies.clear();
  for (sl::DamageHandler* d : engine.FindObjectsOfType<sl::DamageHandler>()) {
    if (!IsEnemy(*d)) continue;
    SeenEnemy seen{sl::Ref<sl::DamageHandler>(d), {}};
    // Checked at scan time only: an enemy that dies later stays in the list until the next scan.
    if (!seen.Alive()) continue;
    std::vector<sl::Collider*> hit;
    for (sl::Collider* c : d->entity().GetComponentsInChildren<sl::Collider>())
      if (c->inWorld() && !c->isTrigger() && (sl::LayerBit(c->layer()) & enemy_layers))
        hit.push_back(c);
    // The body first: the largest shape, where a round is surest to land.
    std::sort(hit.begin(), hit.end(), [](const sl::Collider* a, const sl::Collider* b) {
      // The tag outranks size: a tagged shape of volume 0.1 goes before an untagged one of 2.
      // Volume decides only between equals.
      const bool ab = a->entity().tag() == "HitBox", bb = b->entity().tag() == "HitBox";
      if (ab != bb) return ab;
      return Volume(*a) > Volume(*b);
    });
    // An enemy with no collider to hit is still listed, and AimPoint then uses its height above
    // the feet.
    for (sl::Collider* c : hit) seen.targets.emplace_back(c);
    enemies.push_back(std::move(seen));
  }
  Collect(engine, zones);
  Collect(engine, bombPlaces);
  Collect(engine, detonations);
  Collect(engine, doors);
  Collect(engine, keys);
  Collect(engine, crates);
  // The other references may be null even when this is true, so they need their own checks.
  return placement && input && player && view;
}

bool LevelSight::Completed() const {
  return placement && placement->missionCompleteScreenObject &&
         placement->missionCompleteScreenObject->activeInHierarchy();
}

bool LevelSight::PlayerDead() const {
  // A failed mission counts as death too, even with health left.
  return (body && body->dead()) || (playerManager && playerManager->isMissionFaiiled);
}

float LevelSight::Health() const {
  // Health below zero reads as 0, and so does a missing body.
  return body ? std::max(0.0f, body->health) : 0;
}

glm::vec3 LevelSight::PlayerPosition() const {
  return input ? input->transform().position() : glm::vec3(0);
}

glm::vec3 LevelSight::Eye() const {
  return view ? view->transform().position() : PlayerPosition() + glm::vec3(0, 1.7f, 0);
}

glm::vec3 LevelSight::Ahead() const {
  return view ? view->transform().forward() : glm::vec3(0, 0, 1);
}

}  // namespace bot
