/*
 * Registers one operation that draws a number and fires the matching animator trigger out of
 * three.
 */
#include "objectives/mission_object_model_controller.h"

#include "platform/animation/animator.h"
#include "platform/core/engine.h"

namespace game {

SL_DEFINE_COMPONENT(MissionObjectModelController, sl::Behaviour) {
  b.Operation("TauntTriiger", &MissionObjectModelController::TauntTriiger);
}

void MissionObjectModelController::TauntTriiger() {
  static constexpr const char* kTaunts[] = {"T4", "T2", "T3"};
  // pick indexes kTaunts, so the range must match its three entries.
  const int pick = sl::Engine::Get().random().Range(0, 3);
  if (auto* animator = entity().GetComponent<sl::Animator>()) animator->SetTrigger(kTaunts[pick]);
}

}  // namespace game
