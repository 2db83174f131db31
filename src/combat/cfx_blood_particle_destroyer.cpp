/*
 * Asks the engine once, in Start, for a delayed removal of its whole object.
 */
#include "combat/cfx_blood_particle_destroyer.h"

#include "platform/core/engine.h"

namespace game {

SL_DEFINE_COMPONENT(cfxBloodParticleDestroyer, sl::Behaviour) {}

void cfxBloodParticleDestroyer::Start() {
  sl::Engine::Get().Destroy(entity(), kLifeSeconds);
}

}  // namespace game
