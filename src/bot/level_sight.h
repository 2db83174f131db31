#pragma once
// What the bot sees of a level, as a player sees it on the screen and in the
// world: the enemies standing (alive and in play), the zones, bomb places,
// detonation places, doors, keys, ammunition crates and waypoints of the
// level being played, the HUD's counts, the player's own state. Read only:
// the bot changes the game through its hands alone. A scan looks the scene
// over (a few times a second is enough for what appears); between scans the
// references found are read as they stand, and those destroyed read as gone.

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/ref.h"

namespace sl {
class Collider;
class DamageHandler;
class Engine;
class Entity;
class FirstPersonCamera;
class PlayerDamageHandler;
class PlayerEvents;
class WeaponSet;
}  // namespace sl

namespace game {
class AmmunitionCrate;
class BombAdjuster;
class BombTriggerScript;
class DoorOpeningScript;
class GameCrosshair;
class GamePlayerInput;
class GranadeController;
class KeyCollectionScript;
class LevelEnemySpawningDetector;
class LevelManagerScript;
class LevelPlacementManager;
class NavigationManager;
class PlayerManager;
class SwtichingWeaponsScript;
}  // namespace game

namespace bot {

struct SeenEnemy {
  sl::Ref<sl::DamageHandler> health;
  // Its colliders a bullet can hit, the body's first (the bot aims there).
  std::vector<sl::Ref<sl::Collider>> targets;
  bool Alive() const;
  // Where the bot aims: the middle of its body, else its position at chest height.
  glm::vec3 AimPoint() const;
  glm::vec3 Feet() const;
  bool Owns(const sl::Entity& object) const;
};

class LevelSight {
 public:
  // Looks the open scene over. Returns whether it holds a level to play (a
  // level placement and a player with its input).
  bool Scan(sl::Engine& engine);

  // The level's parts; null when the scene lacks one.
  sl::Ref<game::LevelPlacementManager> placement;
  sl::Ref<game::LevelManagerScript> levelManager;
  sl::Ref<game::PlayerManager> playerManager;
  sl::Ref<game::GamePlayerInput> input;
  sl::Ref<sl::PlayerEvents> player;
  sl::Ref<sl::PlayerDamageHandler> body;
  sl::Ref<sl::WeaponSet> weapons;
  sl::Ref<sl::FirstPersonCamera> view;
  sl::Ref<game::GameCrosshair> crosshair;
  sl::Ref<game::GranadeController> grenades;
  sl::Ref<game::NavigationManager> navigation;
  // The HUD's two slot buttons, and the weapons they wield.
  sl::Ref<game::SwtichingWeaponsScript> slots;

  std::vector<SeenEnemy> enemies;
  std::vector<sl::Ref<game::LevelEnemySpawningDetector>> zones;
  std::vector<sl::Ref<game::BombAdjuster>> bombPlaces;
  std::vector<sl::Ref<game::BombTriggerScript>> detonations;
  std::vector<sl::Ref<game::DoorOpeningScript>> doors;
  std::vector<sl::Ref<game::KeyCollectionScript>> keys;
  std::vector<sl::Ref<game::AmmunitionCrate>> crates;

  // The mission complete screen is up.
  bool Completed() const;
  // The player's health ran out.
  bool PlayerDead() const;
  float Health() const;
  glm::vec3 PlayerPosition() const;
  glm::vec3 Eye() const;
  glm::vec3 Ahead() const;  // where the view looks, unit length
};

}  // namespace bot
