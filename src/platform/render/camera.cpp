/*
 * Registers the camera's scene fields with their limits and looks up the main camera.
 */
#include "platform/render/camera.h"

#include "platform/core/engine.h"

namespace sl {

SL_DEFINE_COMPONENT(Camera, Behaviour) {
  b.Field("fieldOfView", &Camera::fieldOfView).Above(0).Below(180);
  b.Field("nearClipPlane", &Camera::nearClipPlane).Above(0);
  b.Field("farClipPlane", &Camera::farClipPlane).Above(0);
  b.Field("cullingMask", &Camera::cullingMask);
  b.Field("depth", &Camera::depth);
  b.Field("backgroundColor", &Camera::backgroundColor);
}

Camera* Camera::Main() {
  // A disabled camera is passed over, so a later one on the same object or on another tagged
  // object can be returned.
  for (Entity* e : Engine::Get().FindAllWithTag(kMainTag))
    for (Camera* c : e->GetComponents<Camera>())
      if (c->enabled()) return c;
  return nullptr;
}

}  // namespace sl
