#include "enemies/level_enemy_spawning_detector.h"

#include "platform/core/engine.h"

namespace game {

SL_DEFINE_COMPONENT(LevelEnemySpawningDetector, sl::Behaviour) {
  b.Field("enemies", &LevelEnemySpawningDetector::enemies);
}

void LevelEnemySpawningDetector::OnTriggerEnter(sl::Collider& other) {
  if (!other.entity().CompareTag("Player")) return;
  // Waking the group runs its agents and generators for the first time.
  if (enemies && !enemies->activeSelf()) enemies->SetActive(true);
  sl::Engine::Get().Destroy(entity());
}

}  // namespace game
