/*
 * Deactivates the assigned canvas when the registered operation is called, and does nothing if
 * none is assigned.
 */
#include "mission/canvas_disabler.h"

#include "platform/core/entity.h"

namespace game {

SL_DEFINE_COMPONENT(CanvasDisabler, sl::Behaviour) {
  b.Field("canvas", &CanvasDisabler::canvas);
  b.Operation("DisableCanvs", &CanvasDisabler::DisableCanvs);
}

void CanvasDisabler::DisableCanvs() {
  if (canvas) canvas->SetActive(false);
}

}  // namespace game
