/*
 * Builds a small level in code and moves it forward in fixed steps. The constructor creates
 * objects in the order later ones need them, so the bomb icons and the complete screen exist
 * before the placement that is handed the screen. Begin fills the placement's tables and runs the
 * first frame, so tests change dt or add objects before calling it. After that, Frames, Seconds
 * and WalkTo drive the same engine, and Zone and Crate add things to meet.
 */
#include "objective_level.h"

#include "platform/fps/player_events.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "support/gameplay_sounds.h"

namespace game::test {

ObjectiveLevel::ObjectiveLevel() {
  sl::Entity& holder = engine.CreateEntity("MainData");
  holder.SetTag("MainDataHolder");
  choice = holder.AddComponent<UserStatsHolder>();
  choice->selectedLevelID = 1;

  // Woken with its effects source wired, as a scene wires it.
  sound = &game::testing::AddGameplaySounds(engine, [&](GamePlaySoundHandler& h) {
    h.plantingSound = Clip("planting");
    h.explosionEffect = Clip("explosion");
  });
  effects = sound->otherSource.get();

  player = &engine.CreateEntity("Player");
  player->SetTag("Player");
  player->transform().SetPosition(kOutside);
  player->AddComponent<sl::PlayerEvents>();
  player->AddComponent<sl::BoxCollider>()->SetSize({0.6f, 1.8f, 0.6f});
  player->AddComponent<sl::RigidBody>()->SetKinematic(true);
  camera = engine.CreateEntity("View", player).AddComponent<sl::FirstPersonCamera>();
  playerManager = player->AddComponent<PlayerManager>();

  hud = &engine.CreateEntity("HUD");
  completeScreen = &HudObject("MissionComplete");
  sl::Entity& bombHolder = HudObject("BombIcons", true);
  bombHolder.SetTag("BombHolder");
  iconHolder = bombHolder.AddComponent<BombIconHolderScript>();
  for (int i = 0; i < 2; ++i) {
    icons[i] = &engine.CreateEntity("Icon" + std::to_string(i), &bombHolder);
    icons[i]->SetActive(false);
    iconHolder->bombIcons.emplace_back(icons[i]);
  }

  sl::Entity& levels = engine.CreateEntity("Levels");
  levels.SetTag("LevelPlacementManager");
  levelSet = &engine.CreateEntity("Level1", &levels);
  // Switched off before the handler is added; the set stays off until the placement turns it on in
  // the first frame.
  levelSet->SetActive(false);
  levelHandler = levelSet->AddComponent<LevelHandler>();
  levelHandler->Player = player;
  levelHandler->playerPos = &engine.CreateEntity("Start", levelSet);
  levelHandler->playerPos->transform().SetPosition(kOutside);
  placement = levels.AddComponent<LevelPlacementManager>();
  placement->missionCompleteScreenObject = completeScreen;
}

void ObjectiveLevel::Begin(int enemies, int bombs) {
  // Each table gets a single entry, and both are filled before the step below, the first in which
  // the placement can read them.
  placement->EnemiesInlevel = {enemies};
  placement->bombInLevel = {bombs};
  engine.Step(dt);
}

void ObjectiveLevel::Frames(int n) {
  for (int i = 0; i < n; ++i) engine.Step(dt);
}

void ObjectiveLevel::Seconds(double s) {
  // Stops half a frame early so rounding cannot add a step: 1 s at 1/60 aims for 0.9917 s and ends
  // after 60 steps.
  const double until = Now() + s - dt / 2;
  while (Now() < until) engine.Step(dt);
}

void ObjectiveLevel::WalkTo(glm::vec3 p) {
  player->transform().SetPosition(p);
  Frames(3);
}

sl::Entity& ObjectiveLevel::Zone(const std::string& name, glm::vec3 at, glm::vec3 size,
                                 sl::Entity* parent) {
  sl::Entity& zone = engine.CreateEntity(name, parent ? parent : levelSet);
  zone.transform().SetPosition(at);
  auto* box = zone.AddComponent<sl::BoxCollider>();
  box->SetSize(size);
  box->SetTrigger(true);
  return zone;
}

sl::Entity& ObjectiveLevel::Crate(glm::vec3 at) {
  sl::Entity& crate = engine.CreateEntity("Crate");
  crate.transform().SetPosition(at);
  crate.AddComponent<sl::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
  crate.AddComponent<sl::RigidBody>()->SetKinematic(true);
  return crate;
}

sl::Entity& ObjectiveLevel::HudObject(const std::string& name, bool active) {
  sl::Entity& e = engine.CreateEntity(name, hud);
  e.SetActive(active);
  return e;
}

sl::AudioClip* ObjectiveLevel::Clip(const std::string& name) {
  // The vector may move its pointers as it grows, but the clips stay put, so earlier returned
  // addresses remain valid.
  clips.push_back(std::make_unique<sl::AudioClip>(name, 2.0));
  return clips.back().get();
}

}  // namespace game::test
