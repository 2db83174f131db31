/*
 * Builds the level in two stages and then drives and reads it for the tests. The constructor wires
 * up the level manager, popups, templates and a player that stays inactive, so a test can still
 * change weapons or bullet settings. Build() adds the weapon set and activates the player; Wield()
 * and Shoot() need it first, because `set` is null until then. Soldiers are added on the line of
 * aim, and the results are read from the ledgers, the log, the popups and the blood effects.
 */
#include "shooting_level.h"

#include <nlohmann/json.hpp>

#include "combat/cfx_blood_particle_destroyer.h"
#include "enemies/floating_text.h"
#include "platform/audio/audio_source.h"
#include "platform/fps/damage_handler.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/ui/rich_text.h"

namespace game::testing {

// Registers the operation under the name "Damage", which is how a message sent by name reaches the
// ledger.
SL_DEFINE_COMPONENT(DamageLedger, sl::Behaviour) {
  b.Operation("Damage", &DamageLedger::Damage);
}

ShootingLevel::ShootingLevel() {
  sl::Entity& manager = engine.CreateEntity("LevelManager");
  // Inactive until its fields are filled, so the level script doesn't come to life with null
  // links.
  manager.SetActive(false);
  manager.SetTag("LevelManager");
  auto* source = manager.AddComponent<sl::AudioSource>();
  source->playOnAwake = false;
  headshotLogo = &engine.CreateEntity("Headshot", &manager);
  headshotLogo->SetActive(false);
  level = manager.AddComponent<LevelManagerScript>();
  level->source = source;
  level->headshot = headshotLogo;
  level->headshotSoundEffect = headshotClip.get();
  level->explosionClip = explosionClip.get();
  manager.SetActive(true);

  pop = sl::AnimatorController::FromJson("Pop", nlohmann::json::parse(R"({
    "states": [{"name": "Pop", "clip": "pop", "length": 1}]})"));
  auto popup = std::make_unique<sl::Entity>("Popup");
  auto* animator = popup->AddComponent<sl::Animator>();
  animator->controller = pop.get();
  popup->AddComponent<sl::RichText>();
  popup->AddComponent<FloatingText>()->animator = animator;
  // The template takes ownership of the entity, which serves as the pattern for copies. The
  // animator link set above points inside that same entity.
  popupTemplate = std::make_unique<sl::Template>("Popup", std::move(popup));
  canvas = &engine.CreateEntity("Canvas");
  canvas->SetTag("MainCanvas");
  popups = engine.CreateEntity("FloatingText").AddComponent<FloatingTextController>();
  popups->popupText = popupTemplate.get();

  auto blood = std::make_unique<sl::Entity>("Blood");
  blood->AddComponent<cfxBloodParticleDestroyer>();
  bloodTemplate = std::make_unique<sl::Template>("Blood", std::move(blood));
  auto round = std::make_unique<sl::Entity>("Bullet");
  auto* settings = round->AddComponent<GameBullet>();
  settings->damage = 7;
  // Damage sent as a message is what DamageLedger can journal.
  settings->damageMode = sl::DamageMode::kMessage;
  settings->bloodfx = bloodTemplate.get();
  bulletTemplate = std::make_unique<sl::Template>("Bullet", std::move(round));

  player = &engine.CreateEntity("Player");
  player->SetActive(false);
  player->SetTag("Player");
  events = player->AddComponent<sl::PlayerEvents>();
  sl::Entity& view = engine.CreateEntity("View", player);
  view.transform().SetLocalPosition(kEye);
  camera = view.AddComponent<sl::FirstPersonCamera>();
  for (const char* name : {"1Knife", "4AssaultRifle", "5GrenadeThrow"}) {
    auto* weapon = engine.CreateEntity(name, player).AddComponent<sl::Weapon>();
    // A hundred rounds let a test shoot many times without a reload.
    weapon->ammo = weapon->clipSize = 100;
  }
  rifle = player->FindChild("4AssaultRifle")->GetComponent<sl::Weapon>();
  rifle->bullet = bulletTemplate.get();
  rifle->fireRate = 10;
  input = player->AddComponent<GamePlayerInput>();
  status = player->AddComponent<ToGetActiveWeaponStatus>();
}

void ShootingLevel::Build(std::string_view weapon) {
  // Added once the three weapons exist as children of the player.
  set = player->AddComponent<sl::WeaponSet>();
  set->switchTime = 0.1f;
  player->SetActive(true);
  // Looked up by name, and in place before the first frame runs.
  set->startIndex = set->IndexOf(weapon);
  engine.Step(kFrame);
  engine.Step(kFrame);  // the wielded weapon's name reaches the status a frame later
}

void ShootingLevel::Frames(int n) {
  for (int i = 0; i < n; ++i) engine.Step(kFrame);
}

void ShootingLevel::Wield(std::string_view weapon) {
  // A failed assertion leaves this helper, not the calling test.
  ASSERT_TRUE(set->SelectByName(weapon));
  // 0.2 s is 12 frames, twice the switch time of 0.1 s.
  RunFor(0.2);
  ASSERT_EQ(status->activeWeaponName, weapon);
}

void ShootingLevel::Shoot() {
  // A second apart, so the fire rate never holds a round back.
  shotClock += 1;
  // The clock is the fixture's own and runs apart from engine time: the first round is fired at
  // 1001, the next at 1002, while the rifle needs 0.1 s between rounds.
  ASSERT_TRUE(set->current()->TryShoot(shotClock));
}

ShootingLevel::Soldier ShootingLevel::MakeSoldier(float z, bool withHead) {
  // Zeroed, so `head` and `headLedger` stay null for a soldier without a head.
  Soldier s{};
  s.root = &engine.CreateEntity("Soldier");
  s.root->SetActive(false);
  s.root->AddComponent<sl::DamageHandler>()->maxHealth = 1000;
  s.body = &engine.CreateEntity("Body", s.root);
  s.body->SetTag("HitBox");
  s.body->SetLayer(kEnemyLayer);
  // The box is 0.5 deep, so its centre lies 0.25 behind its front. For z = 10 the body reaches
  // from 10 to 10.5 and the head, of radius 0.2 around 9.5, from 9.3 to 9.7. Both are at eye
  // height, so a level shot meets the head first.
  s.body->transform().SetPosition({0, kEye.y, z + 0.25f});
  s.body->AddComponent<sl::BoxCollider>()->SetSize({0.6f, 1, 0.5f});
  s.bodyLedger = s.body->AddComponent<DamageLedger>();
  if (withHead) {
    s.head = &engine.CreateEntity("Head", s.root);
    s.head->SetTag("Head");
    s.head->SetLayer(kEnemyLayer);
    s.head->transform().SetPosition({0, kEye.y, z - 0.5f});
    s.head->AddComponent<sl::SphereCollider>()->SetRadius(0.2f);
    s.headLedger = s.head->AddComponent<DamageLedger>();
  }
  s.root->SetActive(true);
  return s;
}

// Counts whole lines that are equal to `line`; a line that merely contains it doesn't count.
std::size_t ShootingLevel::LogCount(std::string_view line) {
  const auto& lines = engine.log().lines();
  return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

// std::stoi throws on text that doesn't start with a number, so a popup without one fails the
// test.
std::vector<int> ShootingLevel::PopupNumbers() const {
  std::vector<int> out;
  for (FloatingText* text : engine.FindObjectsOfType<FloatingText>())
    out.push_back(std::stoi(text->damageText->text));
  return out;
}

// Lists the effects alive now. They remove themselves half a second after they first run, so read
// this soon after the shot.
std::vector<sl::Entity*> ShootingLevel::Blood() const {
  std::vector<sl::Entity*> out;
  for (auto* blood : engine.FindObjectsOfType<cfxBloodParticleDestroyer>())
    out.push_back(&blood->entity());
  return out;
}

}  // namespace game::testing
