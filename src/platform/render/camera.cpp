#include "platform/render/camera.h"

#include "platform/core/engine.h"

namespace sl {

SL_DEFINE_COMPONENT(Camera, Behaviour) {
  b.Field("fieldOfView", &Camera::fieldOfView);
  b.Field("nearClipPlane", &Camera::nearClipPlane);
  b.Field("farClipPlane", &Camera::farClipPlane);
}

Camera* Camera::Main() {
  for (Entity* e : Engine::Get().FindAllWithTag(kMainTag))
    for (Camera* c : e->GetComponents<Camera>())
      if (c->enabled()) return c;
  return nullptr;
}

}  // namespace sl
