/*
 * Queues the delayed removal once in Start, so the half second counts from the component's first
 * run.
 */
#include "enemies/enemy_bullet_ai_destroyer.h"

#include "platform/core/engine.h"

namespace game {

SL_DEFINE_COMPONENT(EnemyBulletAIDestroyer, sl::Behaviour) {}

void EnemyBulletAIDestroyer::Start() {
  sl::Engine::Get().Destroy(entity(), kLifetime);
}

}  // namespace game
