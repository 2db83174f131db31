#pragma once
// On an end screen (mission complete, mission failed): as the screen shows,
// the mission's statistics stop their clock and are written on its labels,
// and the level's play gives way to it: zoom is left and the scope, the HUD's
// controls and readouts listed in `hidden` are hidden, so nothing of the play
// stands over or beside the screen. The texts:
//   "用时 1:05"  (minutes and seconds of game time played)
//   "击杀 6"      "爆头 2"
//   "命中率 75%" ("命中率 —" before the first shot)

#include <string>
#include <vector>

#include "mission/level_manager_script.h"
#include "mission/mission_statistics.h"
#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/ui/text.h"

namespace game {

class MissionSummary : public sl::Behaviour {
  SL_COMPONENT(MissionSummary, sl::Behaviour)
  // The live statistics (MissionStatistics::instance) while unset.
  sl::Ref<MissionStatistics> statistics;
  sl::Ref<sl::Text> timeLabel;
  sl::Ref<sl::Text> killsLabel;
  sl::Ref<sl::Text> headshotsLabel;
  sl::Ref<sl::Text> accuracyLabel;
  // Leaves zoom; the live level manager while unset.
  sl::Ref<LevelManagerScript> levelManager;
  std::vector<sl::Ref<sl::Entity>> hidden;

  void OnEnable() override;

  // "1:05" for 65.9 s; negative times read 0:00.
  static std::string Clock(float seconds);
  static std::string TimeText(float seconds);
  static std::string KillsText(int kills);
  static std::string HeadshotsText(int headshots);
  // -1: no shot yet.
  static std::string AccuracyText(int percent);
};

}  // namespace game
