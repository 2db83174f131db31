#pragma once
// The splash: loads the main menu a few seconds after its scene starts.

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace game {

class StartNextScene : public sl::Behaviour {
  SL_COMPONENT(StartNextScene, sl::Behaviour)
  int mNextScene = 1;  // not used by the loading
  float mPlaySceneInSeconds = 6;

  void Start() override;
  sl::Sequence LoadAfterDelay();
};

}  // namespace game
