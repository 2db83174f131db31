/*
 * Schedules the object's removal once, in Start, leaving the engine to count the delay.
 */
#include "combat/grenade_destroyer.h"

#include "platform/core/engine.h"

namespace game {

SL_DEFINE_COMPONENT(GrenadeDestroyer, sl::Behaviour) {}

void GrenadeDestroyer::Start() {
  sl::Engine::Get().Destroy(entity(), kLifeSeconds);
}

}  // namespace game
