/*
 * Installs the framework and game libraries the missions build on, then registers the mission
 * component classes with the installer. Last, it hooks the statistics' kill counter into the
 * damage handlers' death listeners. That listener is a static function which looks up the live
 * statistics at each fall, so it can be added before any level exists.
 */
#include "adverts/install.h"
#include "frontend/install.h"
#include "mission/install.h"
#include "platform/tactical/install.h"

#include "audio/install.h"
#include "mission/auto_disabler.h"
#include "mission/canvas_disabler.h"
#include "mission/consent_script.h"
#include "mission/destroy.h"
#include "mission/episode_one_level_controller.h"
#include "mission/episode_one_manager_script.h"
#include "mission/game_mobile_hud.h"
#include "mission/game_player_input.h"
#include "mission/game_touch_look.h"
#include "mission/head_shot_disabler.h"
#include "mission/level_handler.h"
#include "mission/level_manager_script.h"
#include "mission/level_one_manager.h"
#include "mission/level_placement_manager.h"
#include "mission/main_canvas_controller.h"
#include "mission/mission_complete_handler.h"
#include "mission/mission_statistics.h"
#include "mission/mission_summary.h"
#include "mission/object_disabler.h"
#include "mission/pause_panel_settings.h"
#include "mission/player_manager.h"
#include "mission/self_destruct.h"
#include "mission/start_next_scene.h"
#include "platform/animation/install.h"
#include "platform/audio/install.h"
#include "platform/core/install.h"
#include "platform/fps/install.h"
#include "platform/render/install.h"
#include "platform/store/install.h"
#include "platform/ui/install.h"
#include "profile/install.h"

namespace game::mission {

using sl::Installer;

void Install(Installer& in) {
  // When Begin returns false nothing below runs, so neither the classes nor the death listener are
  // added by that call.
  if (!in.Begin("game_mission")) return;
  sl::core::Install(in);
  sl::store::Install(in);
  sl::fps::Install(in);
  sl::tactical::Install(in);
  sl::render::Install(in);
  sl::audio::Install(in);
  sl::animation::Install(in);
  sl::ui::Install(in);
  // Mission components hold references to types from these libraries, such as UserStatsHolder from
  // profile and GamePlaySoundHandler from audio.
  profile::Install(in);
  // Unqualified, so inside game::mission this names game::audio; the framework's audio library is
  // the sl::audio call above.
  audio::Install(in);
  adverts::Install(in);
  frontend::Install(in);
  in.Class<AutoDisabler>();
  in.Class<CanvasDisabler>();
  in.Class<ConsentScript>();
  in.Class<destroy>();
  in.Class<EpisodeOneLevelController>();
  in.Class<EpisodeOneManagerScript>();
  in.Class<GameMobileHud>();
  // GamePlayerInput and GameTouchLook derive from components of platform/fps, whose Install has
  // already been called above.
  in.Class<GamePlayerInput>();
  in.Class<GameTouchLook>();
  in.Class<HeadShotDisabler>();
  in.Class<LevelHandler>();
  in.Class<LevelManagerScript>();
  in.Class<LevelOneManager>();
  in.Class<LevelPlacementManager>();
  in.Class<MainCanvasController>();
  in.Class<MissionCompleteHandler>();
  in.Class<MissionStatistics>();
  in.Class<MissionSummary>();
  in.Class<ObjectDisabler>();
  in.Class<PausePanelSettings>();
  in.Class<PlayerManager>();
  in.Class<SelfDestruct>();
  in.Class<StartNextScene>();
  // Every fall the statistics of a live level count.
  sl::DamageHandler::AddDeathListener(&MissionStatistics::CountFall);
}

}  // namespace game::mission
