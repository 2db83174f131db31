#pragma once
// The detonation place, revealed once the level's bombs are planted: while the
// player stands in its zone the detonate button shows; pressing it sets the
// bombs off, shakes the camera and clears the level's bomb count.

#include <vector>

#include "mission/level_placement_manager.h"
#include "mission/player_manager.h"
#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace game {

class BombTriggerScript : public sl::Behaviour {
  SL_COMPONENT(BombTriggerScript, sl::Behaviour)
  static constexpr sl::OpName kEarthQuakeStop{"EarthQuakeStop"};
  static constexpr sl::OpName kShowMissionCompleteScreen{"ShowMissionCompleteScreen"};
  // Seconds of game time the camera shakes, and from the blast to the mission
  // complete screen when no enemy is left.
  static constexpr double kShakeTime = 0.3;
  static constexpr double kCompleteDelay = 7;

  sl::Ref<sl::Entity> bombTriggerUI;  // the detonate button
  sl::Ref<sl::Entity> bombExplosionParticle;
  sl::Ref<sl::Entity> bombExplosionParticle2;  // optional
  sl::Ref<PlayerManager> playerManager;        // whose shake flag the blast sets
  sl::Ref<sl::Entity> missionCompleteScreen;
  sl::Ref<LevelPlacementManager> levelPlacementManager;  // found when created
  std::vector<sl::Ref<sl::Entity>> objToOnBlast;         // switched off by the blast

  void Awake() override;
  void OnTriggerEnter(sl::Collider& other) override;
  void OnTriggerExit(sl::Collider& other) override;

  void OnBombTrigger(sl::Ref<sl::Entity> btn);
  void EarthQuakeStart();
  void EarthQuakeStop();
  void ShowMissionCompleteScreen();

  // Shows `screen`, unless it is shown already, `seconds` of game time after
  // it is started; run by an owner that outlives the detonation place.
  static sl::Sequence ShowScreenLater(sl::Ref<sl::Entity> screen, double seconds);
};

}  // namespace game
