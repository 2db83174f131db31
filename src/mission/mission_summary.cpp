/*
 * Fills the end screen's labels from the mission statistics each time it is enabled, then ends a
 * running zoom and hides the listed objects. The clock is stopped before the figures are read, and
 * the static text helpers turn them into label strings.
 */
#include "mission/mission_summary.h"

#include <cmath>
#include <cstdio>

namespace game {

SL_DEFINE_COMPONENT(MissionSummary, sl::Behaviour) {
  b.Field("statistics", &MissionSummary::statistics);
  b.Field("timeLabel", &MissionSummary::timeLabel);
  b.Field("killsLabel", &MissionSummary::killsLabel);
  b.Field("headshotsLabel", &MissionSummary::headshotsLabel);
  b.Field("accuracyLabel", &MissionSummary::accuracyLabel);
  b.Field("levelManager", &MissionSummary::levelManager);
  b.Field("hidden", &MissionSummary::hidden);
}

// Minutes are not rolled into hours: 125.9 s gives "2:05" and 3700 s gives "61:40". Zero, negative
// and non-finite times give "0:00".
std::string MissionSummary::Clock(float seconds) {
  // Whole seconds, held where an int and a day's play are far off.
  const long whole =
      std::isfinite(seconds) && seconds > 0 ? static_cast<long>(std::fmin(seconds, 1e7f)) : 0;
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
  return text;
}

std::string MissionSummary::TimeText(float seconds) {
  return "用时 " + Clock(seconds);
}

std::string MissionSummary::KillsText(int kills) {
  return "击杀 " + std::to_string(kills);
}

std::string MissionSummary::HeadshotsText(int headshots) {
  return "爆头 " + std::to_string(headshots);
}

std::string MissionSummary::AccuracyText(int percent) {
  // AccuracyPercent returns -1 before the first shot, shown as a dash rather than 0%.
  return percent < 0 ? std::string("命中率 —") : "命中率 " + std::to_string(percent) + "%";
}

void MissionSummary::OnEnable() {
  // A statistics object set in the scene takes precedence over the live instance; with neither,
  // the labels keep their text.
  MissionStatistics* stats = statistics ? statistics.get() : MissionStatistics::instance.get();
  if (stats) {
    // Stopping first brings seconds up to this moment; if the clock had already stopped, the
    // earlier time stays.
    stats->StopClock();
    if (timeLabel) timeLabel->text = TimeText(stats->seconds);
    if (killsLabel) killsLabel->text = KillsText(stats->kills);
    if (headshotsLabel) headshotsLabel->text = HeadshotsText(stats->headshots);
    if (accuracyLabel) accuracyLabel->text = AccuracyText(stats->AccuracyPercent());
  }
  LevelManagerScript* level =
      levelManager ? levelManager.get() : LevelManagerScript::instance.get();
  if (level && level->isZoom) level->OutFocus();
  for (const sl::Ref<sl::Entity>& object : hidden)
    if (object) object->SetActive(false);
}

}  // namespace game
