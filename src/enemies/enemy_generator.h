#pragma once
// A spawn point: when it first runs it waits spawnTime seconds of game time,
// then copies the agent template there once, and with 49 chances in 100 a
// second time. Each copy gets the generator's health, AI type, idle behaviour
// and, when asked, one of three uniforms drawn for it alone (the first
// material slot of the body's renderer, the rest left as they were). A second
// agent raises the level's remaining-enemy count by one as it appears, since
// the level tables count one agent per generator.

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/core/template_asset.h"
#include "platform/render/material.h"
#include "platform/tactical/ai_types.h"

namespace game {

class EnemyGenerator : public sl::Behaviour {
  SL_COMPONENT(EnemyGenerator, sl::Behaviour)
  // A draw of 0 to 99 at or above this makes the second agent.
  static constexpr int kSecondSpawnFrom = 51;

  sl::Template* enemyPrefab = nullptr;  // an agent with its health and AI base
  int enemyPower = 10;                  // health of each agent [Limits: > 0]
  sl::Ref<sl::Entity> spawnPoint;
  int AI_ID = 1;         // 1 tactical, anything else berserker
  int behaviour_ID = 1;  // 1 search, 3 wander, anything else patrol
  float spawnTime = 0;   // s of game time after the first run [Limits: >= 0]
  bool isAssignRandomTexture = false;
  std::vector<sl::Material*> bodyMaterials;  // at least three when isAssignRandomTexture

  void Start() override;
  sl::Sequence SpawnEnemy();
  // One agent, copied and set up at once; null without a template.
  sl::Entity* SpawnEnemyPrefab();

  static sl::AIType AITypeOf(int ai_id);
  static sl::IdleBehaviour BehaviourOf(int behaviour_id);
};

}  // namespace game
