/*
 * Schedules the object's removal once, when the component starts.
 */
#include "mission/destroy.h"

#include "platform/core/engine.h"

namespace game {

SL_DEFINE_COMPONENT(destroy, sl::Behaviour) {}

void destroy::Start() {
  sl::Engine::Get().Destroy(entity(), kLifeSeconds);
}

}  // namespace game
