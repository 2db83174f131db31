#include "objectives/install.h"

#include "objectives/destination_distance_calculator.h"
#include "objectives/mission_object_model_controller.h"
#include "objectives/navigation_manager.h"
#include "objectives/target_pass_detector.h"
#include "platform/animation/install.h"
#include "platform/audio/install.h"
#include "platform/core/install.h"
#include "platform/physics/install.h"
#include "platform/ui/install.h"

namespace game::objectives {

using sl::Installer;

void Install(Installer& in) {
  if (!in.Begin("game_objectives")) return;
  sl::core::Install(in);
  sl::ui::Install(in);
  sl::audio::Install(in);
  sl::animation::Install(in);
  sl::physics::Install(in);
  in.Class<DestinationDistanceCalculator>();
  in.Class<MissionObjectModelController>();
  in.Class<NavigationManager>();
  in.Class<TargetPassDetector>();
}

}  // namespace game::objectives
