/*
 * Makes the log's two handlers callable by the operation names that animation events carry.
 */
#include "enemy_animation_log.h"

namespace game::testing {

SL_DEFINE_COMPONENT(AnimationEventLog, sl::Behaviour) {
  b.Operation("ShootEvent", &AnimationEventLog::ShootEvent);
  b.Operation("StartDissolving", &AnimationEventLog::StartDissolving);
}

}  // namespace game::testing
