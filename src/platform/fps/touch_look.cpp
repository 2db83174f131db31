/*
 * Turns drag movement into camera pitch and yaw, doing nothing without a camera or while disabled.
 */
#include "platform/fps/touch_look.h"

#include <algorithm>

#include "platform/input/pointer_event.h"

namespace sl {

SL_DEFINE_COMPONENT(TouchLook, Behaviour) {
  b.Field("rotationSensitivity", &TouchLook::rotationSensitivity);
  b.Field("minPitch", &TouchLook::minPitch);
  b.Field("maxPitch", &TouchLook::maxPitch);
  b.Field("camera", &TouchLook::camera);
}

void TouchLook::OnDrag(const PointerEvent& event) {
  if (!camera || !isActiveAndEnabled()) return;
  glm::vec2 angles = camera->eulerAngles();
  // At pitch -75, a drag of +50 with sensitivity 0.2 asks for -85 and is held at -80. Yaw has no
  // limit here.
  angles.x = std::clamp(angles.x - event.delta.y * rotationSensitivity.y, minPitch, maxPitch);
  angles.y += event.delta.x * rotationSensitivity.x;
  camera->SetEulerAngles(angles);
}

}  // namespace sl
