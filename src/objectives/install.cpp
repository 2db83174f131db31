/*
 * Registers the objective components with the installer, once the engine libraries and the game
 * modules they build on have been installed.
 */
#include "objectives/install.h"

#include "audio/install.h"
#include "enemies/install.h"
#include "mission/install.h"
#include "objectives/bomb_adjuster.h"
#include "objectives/bomb_icon_holder_script.h"
#include "objectives/bomb_trigger_script.h"
#include "objectives/destination_distance_calculator.h"
#include "objectives/door_opening_script.h"
#include "objectives/key_collection_script.h"
#include "objectives/mission_object_model_controller.h"
#include "objectives/navigation_manager.h"
#include "objectives/objective_hud.h"
#include "objectives/target_pass_detector.h"
#include "platform/animation/install.h"
#include "platform/audio/install.h"
#include "platform/core/install.h"
#include "platform/physics/install.h"
#include "platform/render/install.h"
#include "platform/ui/install.h"
#include "profile/install.h"

namespace game::objectives {

using sl::Installer;

void Install(Installer& in) {
  // A false result ends the call here, before the dependencies and the classes below.
  if (!in.Begin("game_objectives")) return;
  sl::core::Install(in);
  sl::ui::Install(in);
  sl::audio::Install(in);
  sl::animation::Install(in);
  sl::physics::Install(in);
  sl::render::Install(in);
  profile::Install(in);
  audio::Install(in);
  mission::Install(in);
  enemies::Install(in);
  // The classes come last because their fields refer to types of the modules above:
  // BombTriggerScript holds a PlayerManager and a LevelPlacementManager from the mission code,
  // BombIconHolderScript a UserStatsHolder from the profile code.
  in.Class<DestinationDistanceCalculator>();
  in.Class<MissionObjectModelController>();
  in.Class<NavigationManager>();
  in.Class<TargetPassDetector>();
  in.Class<BombAdjuster>();
  in.Class<BombIconHolderScript>();
  in.Class<BombTriggerScript>();
  in.Class<DoorOpeningScript>();
  in.Class<KeyCollectionScript>();
  in.Class<ObjectiveHud>();
}

}  // namespace game::objectives
