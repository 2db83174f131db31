/*
 * Picks one list entry by a random index.
 */
#include "enemies/enemy_manager.h"

#include "platform/core/engine.h"

namespace game {

SL_DEFINE_COMPONENT(EnemyManager, sl::Behaviour) {
  b.Field("Enemies", &EnemyManager::Enemies);
  b.Operation("GetEnemy", &EnemyManager::GetEnemy);
}

sl::Entity* EnemyManager::GetEnemy() {
  if (Enemies.empty()) return nullptr;
  // The upper bound is exclusive: five enemies give 0 to 4, so the index stays inside the list.
  const int i = sl::Engine::Get().random().Range(0, static_cast<int>(Enemies.size()));
  return Enemies[static_cast<std::size_t>(i)].get();
}

}  // namespace game
