#pragma once
// A door that opens once the level's enemies are all dead: standing in its
// zone drains the bar, an empty bar opens the door, and the mission complete
// screen follows 5 seconds later.

#include "mission/level_placement_manager.h"
#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/ui/image.h"

namespace game {

class DoorOpeningScript : public sl::Behaviour {
  SL_COMPONENT(DoorOpeningScript, sl::Behaviour)
  // Game time between two steps of one draining sequence, and what each step takes.
  static constexpr double kDrainTick = 0.13;
  static constexpr float kDrainStep = 0.001f;
  // Seconds from the door's opening to the mission complete screen.
  static constexpr double kCompleteDelay = 5;

  sl::Ref<sl::Image> progressBar;               // full (1): not started; empty (0): open
  sl::Ref<sl::Entity> Level6_UI;                // the bar's panel, shown while something is inside
  bool progressionDone = false;                 // the door has opened
  bool isPlayerExit = false;                    // something left the zone; cleared on entry
  sl::Ref<sl::Entity> door;                     // its animator gets "isOpen"
  sl::Ref<LevelPlacementManager> levelManager;  // found when created
  bool allEnemyDie = false;                     // the zone has been switched on
  sl::Ref<sl::Entity> levelCompleteScreen;

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(sl::Collider& other) override;
  void OnTriggerStay(sl::Collider& other) override;
  void OnTriggerExit(sl::Collider& other) override;

  sl::Sequence ManagingProgressBar();
  sl::Sequence ShowMissionCompleteScreen();

 private:
  void SetZoneOn(bool on);
  void OpenDoor();
};

}  // namespace game
