#pragma once
// The level selection panel: each time it opens it locks every level button,
// then unlocks the first P of the chosen environment, P being the
// environment's stored progress (the highest unlocked level).

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace game {

class LevelSelectionScript : public sl::Behaviour {
  SL_COMPONENT(LevelSelectionScript, sl::Behaviour)
  static inline sl::Ref<LevelSelectionScript> Instance;

  // In level order (entry 0 is level 1); each carries a Button and, as its
  // first child, the lock overlay. [Limits: 10 entries expected; more or fewer
  // lock or unlock what there is]
  std::vector<sl::Ref<sl::Entity>> levelButtons;
  int clickedEnvID = 0;  // the environment shown

  void Awake() override;
  void OnEnable() override;

  void LockLevels();
  // An id without a progress key, or a progress below 1, leaves every level
  // locked; a progress above the number of buttons unlocks them all.
  void SetUnLockingStatus(int envID);
};

}  // namespace game
