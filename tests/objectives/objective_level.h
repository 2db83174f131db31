#pragma once
// A level as the objectives see it, built by hand: the choice holder, the
// gameplay sound handler, the player (a box collider on a kinematic body,
// walked by moving its transform), its shake flag and first-person camera, the
// level placement with one level object set, the HUD's bomb icons and the
// mission complete screen. Trigger zones are real physics triggers.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "audio/game_play_sound_handler.h"
#include "mission/level_handler.h"
#include "mission/level_placement_manager.h"
#include "mission/player_manager.h"
#include "objectives/bomb_icon_holder_script.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/fps/first_person_camera.h"
#include "platform/store/memory_store.h"
#include "platform/store/store_registry.h"
#include "profile/user_stats_holder.h"

namespace game::test {

class ObjectiveLevel : public ::testing::Test {
 protected:
  static constexpr glm::vec3 kOutside{0, 0, -20};

  ObjectiveLevel();

  // Frame time of every step; tests may change it before the first frame.
  double dt = 1.0 / 60;

  // Level 1's tables, then the first frame: the placement switches the set on.
  void Begin(int enemies, int bombs);
  void Frames(int n);
  void Seconds(double s);
  double Now() { return engine.time().time; }
  // Puts the player at `p` and runs a few frames, so that physics steps see it.
  void WalkTo(glm::vec3 p);

  // A trigger box of `size` at `at`, under `parent` (the level set by default).
  sl::Entity& Zone(const std::string& name, glm::vec3 at, glm::vec3 size,
                   sl::Entity* parent = nullptr);
  // An untagged object with a kinematic body and a box, where the player is not.
  sl::Entity& Crate(glm::vec3 at);
  sl::Entity& HudObject(const std::string& name, bool active = false);
  sl::AudioClip* Clip(const std::string& name);

  sl::MemoryStore store;
  sl::StoreRegistry::Scope scope{store};
  std::vector<std::unique_ptr<sl::AudioClip>> clips;  // outlive the sources that play them
  sl::Engine engine;

  UserStatsHolder* choice = nullptr;
  GamePlaySoundHandler* sound = nullptr;
  sl::AudioSource* effects = nullptr;  // the handler's effects source
  sl::Entity* player = nullptr;
  PlayerManager* playerManager = nullptr;
  sl::FirstPersonCamera* camera = nullptr;
  LevelPlacementManager* placement = nullptr;
  sl::Entity* levelSet = nullptr;  // level 1's objects, switched on by the placement
  LevelHandler* levelHandler = nullptr;
  sl::Entity* hud = nullptr;
  BombIconHolderScript* iconHolder = nullptr;
  sl::Entity* icons[2] = {nullptr, nullptr};
  sl::Entity* completeScreen = nullptr;
};

}  // namespace game::test
