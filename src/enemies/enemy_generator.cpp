#include "enemies/enemy_generator.h"

#include "mission/level_placement_manager.h"
#include "platform/core/engine.h"
#include "platform/render/renderer.h"
#include "platform/tactical/agent_ai.h"
#include "platform/tactical/agent_health.h"

namespace game {

SL_DEFINE_COMPONENT(EnemyGenerator, sl::Behaviour) {
  b.Field("enemyPrefab", &EnemyGenerator::enemyPrefab);
  b.Field("enemyPower", &EnemyGenerator::enemyPower);
  b.Field("spawnPoint", &EnemyGenerator::spawnPoint);
  b.Field("AI_ID", &EnemyGenerator::AI_ID);
  b.Field("behaviour_ID", &EnemyGenerator::behaviour_ID);
  b.Field("spawnTime", &EnemyGenerator::spawnTime);
  b.Field("isAssignRandomTexture", &EnemyGenerator::isAssignRandomTexture);
  b.Field("bodyMaterials", &EnemyGenerator::bodyMaterials);
  b.Operation("SpawnEnemy", &EnemyGenerator::SpawnEnemy);
  b.Operation("SpawnEnemyPrefab", &EnemyGenerator::SpawnEnemyPrefab);
}

sl::AIType EnemyGenerator::AITypeOf(int ai_id) {
  return ai_id == 1 ? sl::AIType::kTactical : sl::AIType::kBerserker;
}

sl::IdleBehaviour EnemyGenerator::BehaviourOf(int behaviour_id) {
  if (behaviour_id == 1) return sl::IdleBehaviour::kSearch;
  if (behaviour_id == 3) return sl::IdleBehaviour::kWander;
  return sl::IdleBehaviour::kPatrol;
}

void EnemyGenerator::Start() {
  StartSequence(SpawnEnemy());
}

sl::Sequence EnemyGenerator::SpawnEnemy() {
  co_await sl::WaitSeconds(spawnTime);
  SpawnEnemyPrefab();
  // The draw is 0 to 99: 50 stops here, 51 goes on to the second copy. Without a template that
  // call returns null, so the count is not raised for an agent that never appeared.
  if (sl::Engine::Get().random().Range(0, 100) >= kSecondSpawnFrom && SpawnEnemyPrefab()) {
    // The level's count holds one agent for this generator; the second one
    // must be counted too, or its death would carry the count past zero and
    // the level could never complete.
    if (sl::Entity* holder = sl::Engine::Get().FindWithTag("LevelPlacementManager"))
      if (auto* placement = holder->GetComponent<LevelPlacementManager>())
        placement->remainingEnemy += 1;
  }
}

sl::Entity* EnemyGenerator::SpawnEnemyPrefab() {
  if (!enemyPrefab) return nullptr;
  sl::Engine& engine = sl::Engine::Get();
  const glm::vec3 at = spawnPoint ? spawnPoint->transform().position() : transform().position();
  sl::Entity& copy = engine.Instantiate(enemyPrefab->root(), at, glm::quat(1, 0, 0, 0));
  // Drawn for every copy, used only when the body is to be re-dressed.
  const int pick = engine.random().Range(0, 3);
  if (isAssignRandomTexture) {
    sl::Entity* part = copy.child(0);
    sl::Entity* body = part ? part->child(1) : nullptr;
    // The uniform is the body's first material slot; the helmet, skin, gear
    // and gun slots after it stay as the template dressed them.
    if (auto* skin = body ? body->GetComponent<sl::Renderer>() : nullptr)
      skin->SetSharedMaterial(bodyMaterials.at(static_cast<std::size_t>(pick)));
  }
  auto* health = copy.GetComponent<sl::AgentHealth>();
  if (!health) health = copy.GetComponentInChildren<sl::AgentHealth>(true);
  if (health) health->SetHealth(static_cast<float>(enemyPower));
  auto* ai = copy.GetComponent<sl::AgentAI>();
  if (!ai) ai = copy.GetComponentInChildren<sl::AgentAI>(true);
  if (ai) {
    ai->aiType = AITypeOf(AI_ID);
    ai->idleBehaviour = BehaviourOf(behaviour_ID);
  }
  return &copy;
}

}  // namespace game
