#pragma once
// The player's record of a mission, for its end screens:
// - the time played: game time from the level's first frame (a pause does not
//   count) to the moment the clock stops, which is when the level's objectives
//   are met, the player dies, or an end screen shows, whichever comes first;
// - the shots fired and the shots that hit: a shot struck something with
//   health left with any of its rounds (a shotgun's pellets make one shot);
// - the headshots: shots with a round that struck a collider tagged "Head";
// - the kills: everything with health but the player that fell, to rounds,
//   blasts or anything else (the framework's death listeners), until the
//   statistics are gone with their level.
// Accuracy is hits over shots. The counts go on after the clock stops; an end
// screen reads them as it shows.

#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/fps/damage_handler.h"
#include "platform/fps/player_events.h"

namespace game {

class MissionStatistics : public sl::Behaviour {
  SL_COMPONENT(MissionStatistics, sl::Behaviour)
  static constexpr std::string_view kHeadTag = "Head";
  static inline sl::Ref<MissionStatistics> instance;

  // The PlayerEvents of the object tagged "Player" while unset.
  sl::Ref<sl::PlayerEvents> player;
  int shots = 0;
  int hits = 0;
  int headshots = 0;
  int kills = 0;
  float seconds = 0;  // played, as of this frame, or when the clock stopped
  bool clockStopped = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void StopClock();
  // Whole per cent of shots that hit, rounded down; -1 before the first shot.
  int AccuracyPercent() const;

  // The death listener the game installs: counts a fall into the live statistics.
  static void CountFall(sl::DamageHandler& fallen, const sl::DamageInfo& blow);

 private:
  void Follow();
  void OnShot();
  void OnRoundHit(const sl::RaycastHit& hit);
  double Now() const;

  double start_ = 0;
  bool shot_hit_ = false;
  bool shot_headshot_ = false;
  bool shot_open_ = false;
  sl::Ref<sl::PlayerEvents> followed_;
  sl::PlayerMessage<>::Id shot_hook_ = 0;
  sl::PlayerMessage<const sl::RaycastHit&>::Id hit_hook_ = 0;
};

}  // namespace game
