#pragma once
// A range built in code for the shooting tests: a player at the origin whose
// first-person camera stands 1.5 m up looking along +z, holding one weapon
// that fires copies of a bullet template; targets are real colliders.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/template_asset.h"
#include "platform/fps/bullet.h"
#include "platform/fps/damage_handler.h"
#include "platform/fps/first_person_camera.h"
#include "platform/fps/player_events.h"
#include "platform/fps/weapon_set.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"

namespace sl::range_test {

inline constexpr double kDt = 1.0 / 60;
inline const glm::vec3 kEye{0, 1.5f, 0};

// Journals the amounts of the messages "Hurt" and "Damage" it receives.
class HitJournal : public Behaviour {
  SL_COMPONENT(HitJournal, Behaviour)
  std::vector<float> hurt;
  std::vector<float> damage;
  void Hurt(float amount) { hurt.push_back(amount); }
  void Damage(float amount) { damage.push_back(amount); }
};

// Marks impact effect copies so tests can find them.
class ImpactMark : public Behaviour {
  SL_COMPONENT(ImpactMark, Behaviour)
};

class Range {
 public:
  Range();

  // Wields the weapon; the templates and the weapon's settings are taken as
  // they stand now.
  void Build();
  void RunFor(double seconds);
  void Frames(int n);
  // A still box of that size, its front face at z = `z`, centred on the aim.
  Entity& Wall(const std::string& name, float z, glm::vec3 size = {20, 20, 0.2f});
  // A thing that can be hurt: a damage handler with `health` and a sphere of
  // radius 0.5 centred on (x, 1.5, z).
  Entity& Dummy(const std::string& name, float x, float z, float health = 100);
  // Impact effect copies in play, in creation order.
  std::vector<Entity*> Impacts() const;
  RecordingAudioBackend& audio() { return *AudioSystem::Of(engine).recording(); }
  Bullet& bulletSettings() { return *bullet->root().GetComponent<Bullet>(); }
  // Makes the weapon fire bullets of class T (before Build), with the same
  // impact effect and sound.
  template <class T>
  T& UseBulletClass() {
    auto round = std::make_unique<Entity>("Bullet");
    T* settings = round->AddComponent<T>();
    settings->impactEffect = spark.get();
    settings->impactSound = thud.get();
    bullet = std::make_unique<Template>("Bullet", std::move(round));
    rifle->bullet = bullet.get();
    return *settings;
  }

  Engine engine;
  std::unique_ptr<Template> bullet;  // root "Bullet" with a Bullet
  std::unique_ptr<Template> spark;   // root "Spark" with an ImpactMark and an AudioSource
  std::unique_ptr<AudioClip> thud = std::make_unique<AudioClip>("thud", 0.2);

  Entity* player = nullptr;
  PlayerEvents* events = nullptr;
  WeaponSet* set = nullptr;
  FirstPersonCamera* camera = nullptr;
  Weapon* rifle = nullptr;  // under the player, named "Rifle"; dormant until Build
};

class ShootingRange : public ::testing::Test, public Range {};

}  // namespace sl::range_test
