#pragma once
// A level as the player's shots need it, built in code from the real pieces:
// the level manager (headshot logo and sound, explosion sound), the damage
// popups on the HUD canvas, and the player at the origin whose camera stands
// 1.5 m up looking along +z, holding an assault rifle that fires the game's
// bullets, beside a knife and the grenade throw. Enemies are soldiers with a
// "Head" and a "HitBox" collider.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "combat/game_bullet.h"
#include "combat/to_get_active_weapon_status.h"
#include "enemies/floating_text_controller.h"
#include "mission/game_player_input.h"
#include "mission/level_manager_script.h"
#include "platform/animation/animator_controller.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/template_asset.h"
#include "platform/fps/first_person_camera.h"
#include "platform/fps/weapon_set.h"
#include "platform/store/memory_store.h"
#include "platform/store/store_registry.h"

namespace game::testing {

inline constexpr double kFrame = 1.0 / 60;
inline constexpr int kEnemyLayer = 8;
inline const glm::vec3 kEye{0, 1.5f, 0};

// Journals the "Damage" messages its object receives.
class DamageLedger : public sl::Behaviour {
  SL_COMPONENT(DamageLedger, sl::Behaviour)
  std::vector<float> received;
  void Damage(float amount) { received.push_back(amount); }
};

class ShootingLevel : public ::testing::Test {
 protected:
  ShootingLevel();

  // Brings the player to life holding `weapon`, and runs a frame.
  void Build(std::string_view weapon = "4AssaultRifle");
  void Frames(int n);
  void RunFor(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
  // Wields another weapon and waits for the change.
  void Wield(std::string_view weapon);
  // One round of the wielded weapon, now.
  void Shoot();

  struct Soldier {
    sl::Entity* root;  // carries the framework's damage handler
    sl::Entity* head;  // tag "Head", a sphere in front of the body
    sl::Entity* body;  // tag "HitBox", a box
    DamageLedger* headLedger;
    DamageLedger* bodyLedger;
  };
  // A soldier on the aim, its body's front at z = `z`, its head 0.5 m before it.
  Soldier MakeSoldier(float z, bool withHead = true);
  std::size_t LogCount(std::string_view line);
  // The numbers the popups show, in the order they were made.
  std::vector<int> PopupNumbers() const;
  std::vector<sl::Entity*> Blood() const;
  GameBullet& bullet() { return *bulletTemplate->root().GetComponent<GameBullet>(); }
  sl::RecordingAudioBackend& audio() { return *sl::AudioSystem::Of(engine).recording(); }

  sl::MemoryStore store;
  sl::StoreRegistry::Scope scope{store};
  sl::Engine engine;
  std::unique_ptr<sl::AudioClip> headshotClip = std::make_unique<sl::AudioClip>("headshot", 1);
  std::unique_ptr<sl::AudioClip> explosionClip = std::make_unique<sl::AudioClip>("explosion", 2);
  std::unique_ptr<sl::AnimatorController> pop;
  std::unique_ptr<sl::Template> popupTemplate;
  std::unique_ptr<sl::Template> bloodTemplate;   // root "Blood"
  std::unique_ptr<sl::Template> bulletTemplate;  // root "Bullet" with a GameBullet

  LevelManagerScript* level = nullptr;
  sl::Entity* headshotLogo = nullptr;
  sl::Entity* canvas = nullptr;
  FloatingTextController* popups = nullptr;
  sl::Entity* player = nullptr;
  sl::PlayerEvents* events = nullptr;
  sl::WeaponSet* set = nullptr;
  GamePlayerInput* input = nullptr;
  ToGetActiveWeaponStatus* status = nullptr;
  sl::FirstPersonCamera* camera = nullptr;
  sl::Weapon* rifle = nullptr;  // "4AssaultRifle", damage mode 2, 10 rounds a second
  double shotClock = 1000;      // game time handed to Shoot()'s rounds
};

}  // namespace game::testing
