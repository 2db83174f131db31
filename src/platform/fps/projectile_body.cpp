#include "platform/fps/projectile_body.h"

#include "platform/core/engine.h"

namespace sl {

SL_DEFINE_COMPONENT(ProjectileBody, Behaviour) {
  b.Field("velocity", &ProjectileBody::velocity);
}

void ProjectileBody::FixedUpdate() {
  // Inside a physics step deltaTime is the step length.
  transform().Translate(velocity * static_cast<float>(Engine::Get().time().deltaTime), true);
}

}  // namespace sl
