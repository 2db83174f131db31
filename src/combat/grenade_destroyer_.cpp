/*
 * Starts a framework timer in Start; its callback, not Start itself, hands the object to the
 * framework's destroy utility.
 */
#include "combat/grenade_destroyer_.h"

#include "platform/fps/framework_timer.h"
#include "platform/fps/object_pool.h"

namespace game {

SL_DEFINE_COMPONENT(GrenadeDestroyer_, sl::Behaviour) {}

void GrenadeDestroyer_::Start() {
  sl::FrameworkTimer::After(*this, kLifeSeconds,
                            [this] { sl::FrameworkUtility::Destroy(entity()); });
}

}  // namespace game
