/*
 * Registers the level manager reference and the StopFireAnim operation under their string names.
 */
#include "mission/main_canvas_controller.h"

namespace game {

SL_DEFINE_COMPONENT(MainCanvasController, sl::Behaviour) {
  b.Field("levelManager", &MainCanvasController::levelManager);
  b.Operation("StopFireAnim", &MainCanvasController::StopFireAnim);
}

}  // namespace game
