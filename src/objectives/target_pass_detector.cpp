#include "objectives/target_pass_detector.h"

#include "objectives/navigation_manager.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"

namespace game {

SL_DEFINE_COMPONENT(TargetPassDetector, sl::Behaviour) {
  b.Field("isNext", &TargetPassDetector::isNext);
}

void TargetPassDetector::OnTriggerEnter(sl::Collider& other) {
  if (!other.entity().CompareTag("Player") || isNext) return;
  NavigationManager* manager = NavigationManager::instance.get();
  if (!manager) return;
  // Any detector advances the shared index, in whatever order they are passed;
  // the last waypoint stays the arrow's target.
  if (manager->passTargerts >= static_cast<int>(manager->targets.size()) - 1) return;
  ++manager->passTargerts;
  isNext = true;
  sl::Engine::Get().Destroy(entity());
}

}  // namespace game
