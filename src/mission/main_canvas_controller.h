#pragma once
// Sits on the HUD canvas so the canvas's bindings can reach the level manager.

#include "mission/level_manager_script.h"
#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace game {

class MainCanvasController : public sl::Behaviour {
  SL_COMPONENT(MainCanvasController, sl::Behaviour)
  sl::Ref<LevelManagerScript> levelManager;

  // A hook for the HUD's animations; nothing to stop yet.
  void StopFireAnim() {}
};

}  // namespace game
