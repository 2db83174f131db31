#pragma once
// A level for the game's enemies, built in code from the real pieces: the
// tactical test world (floor, player, real physics and navigation) with the
// choice holder, the level placement at level 1, the gameplay sound handler
// tagged "GP_SoundManager" with its death clips, and the level manager with
// its gunfire clips. Agents carry the game's health, AI base and gun; with a
// controller, their gun drops on death.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "audio/game_play_sound_handler.h"
#include "enemies/enemy_ai.h"
#include "enemies/enemy_controller.h"
#include "enemies/enemy_gun.h"
#include "enemies/enemy_health.h"
#include "mission/level_manager_script.h"
#include "mission/level_placement_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/store/memory_store.h"
#include "platform/store/store_registry.h"
#include "platform/tactical/tactical_test_agents.h"
#include "profile/user_stats_holder.h"
#include "support/gameplay_sounds.h"

namespace game::testing {

using sl::tactical_test::kDt;

class EnemyLevel : public sl::tactical_test::TacticalWorld {
 protected:
  explicit EnemyLevel(int enemies_in_level = 3) {
    store.WriteInt("isSound", 1);
    store.WriteInt("isAutoFire", 7);  // neither mode: the level manager leaves the HUD alone
    sl::Entity& holder = engine.CreateEntity("Holder");
    holder.SetTag("MainDataHolder");
    holder.AddComponent<UserStatsHolder>()->selectedLevelID = 1;

    auto levels = std::make_unique<sl::Entity>("Levels");
    levels->SetTag("LevelPlacementManager");
    levels->AddChild(std::make_unique<sl::Entity>("Level1")).SetActive(false);
    placement = levels->AddComponent<LevelPlacementManager>();
    placement->EnemiesInlevel = {enemies_in_level};
    placement->bombInLevel = {0};
    auto screen = std::make_unique<sl::Entity>("MissionComplete");
    screen->SetActive(false);
    placement->missionCompleteScreenObject = &engine.Adopt(std::move(screen));
    engine.Adopt(std::move(levels));

    sounds =
        &AddGameplaySounds(engine, [this](GamePlaySoundHandler& h) { h.deathClip = {&death}; });

    sl::Entity& manager = engine.CreateEntity("LevelManager");
    manager.SetTag("LevelManager");
    auto* voice = manager.AddComponent<sl::AudioSource>();
    voice->playOnAwake = false;
    level = manager.AddComponent<LevelManagerScript>();
    level->source = voice;
    level->fireEffects = {&fire1, &fire2};
    engine.Step(kDt);
  }

  // An agent of the game's classes; with a controller its gun drops on death.
  // Its body carries the "open-door" and "close -door" markers.
  sl::tactical_test::AgentPlan Plan(glm::vec3 at) {
    return {.at = at,
            .healthClass = &EnemyHealth::StaticClass(),
            .aiClass = &EnemyAI::StaticClass(),
            .gunClass = &EnemyGun::StaticClass(),
            .controller = controller.get()};
  }
  static void Dress(sl::Entity& agent, bool with_controller) {
    sl::Entity& body = *agent.child(0);
    body.AddChild(std::make_unique<sl::Entity>("open-door"));
    body.AddChild(std::make_unique<sl::Entity>("close -door"));
    if (!with_controller) return;
    sl::Entity& gun = *agent.FindChild("Gun");
    gun.AddComponent<sl::RigidBody>()->SetKinematic(true);
    auto* box = gun.AddComponent<sl::BoxCollider>();
    box->SetSize({0.1f, 0.2f, 0.7f});
    box->SetCenter({0, 1.4f, 0.2f});
    box->SetEnabled(false);
    auto* c = agent.AddComponent<EnemyController>();
    c->enemyWeapon = &gun;
    c->Weapon = &gun;
    c->Enemy = &body;
  }
  sl::AgentAI& Enemy(glm::vec3 at, bool with_controller = true) {
    auto tree = sl::tactical_test::BuildAgent(Plan(at));
    Dress(*tree, with_controller);
    return *engine.Adopt(std::move(tree)).GetComponent<sl::AgentAI>();
  }

  sl::RecordingAudioBackend& Recorded() { return *sl::AudioSystem::Of(engine).recording(); }

  sl::MemoryStore store;
  sl::StoreRegistry::Scope scope{store};
  LevelPlacementManager* placement = nullptr;
  GamePlaySoundHandler* sounds = nullptr;
  LevelManagerScript* level = nullptr;
  sl::AudioClip death{"death", 1}, fire1{"fire1", 0.3}, fire2{"fire2", 0.3};
};

}  // namespace game::testing
