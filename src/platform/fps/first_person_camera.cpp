#include "platform/fps/first_person_camera.h"

#include "platform/core/entity.h"

namespace sl {

SL_DEFINE_COMPONENT(FirstPersonCamera, Behaviour) {}

void FirstPersonCamera::SetEulerAngles(glm::vec2 pitch_yaw) {
  angles_ = pitch_yaw;
  transform().SetLocalEulerAngles(glm::vec3(pitch_yaw.x, pitch_yaw.y, 0));
}

}  // namespace sl
