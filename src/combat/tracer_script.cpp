#include "combat/tracer_script.h"

#include "platform/core/engine.h"

namespace game {

SL_DEFINE_COMPONENT(TracerScript, sl::Behaviour) {
  b.Field("despawnTime", &TracerScript::despawnTime).AtLeast(0);
}

void TracerScript::Start() {
  StartSequence(Despawn());
}

sl::Sequence TracerScript::Despawn() {
  co_await sl::WaitSeconds(despawnTime);
  // A plain removal, not a return to the framework's pool: a reused copy would
  // not run its first-run step again and so would never be removed.
  sl::Engine::Get().Destroy(entity());
}

}  // namespace game
