#include "platform/render/camera_view.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/entity.h"
#include "platform/render/camera.h"

namespace sl {

CameraView CameraView::Of(const Camera& camera, glm::vec2 screen) {
  CameraView v;
  const Transform& t = camera.entity().transform();
  v.position = t.position();
  v.screen = glm::max(screen, glm::vec2(1));
  v.nearPlane = camera.nearClipPlane;
  v.farPlane = std::max(camera.farClipPlane, camera.nearClipPlane * 1.001f);
  // Our axes (x right, y up, z forward) are left-handed, so the view and
  // projection are too: right stays right on the screen.
  // The drawn turn (a shake) on top of the object's own rotation.
  const glm::quat drawn = t.rotation() * camera.drawnTurn;
  v.view = glm::lookAtLH(v.position, v.position + drawn * glm::vec3(0, 0, 1),
                         drawn * glm::vec3(0, 1, 0));
  v.projection = glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), v.screen.x / v.screen.y,
                                       v.nearPlane, v.farPlane);
  return v;
}

std::optional<glm::vec3> CameraView::Project(glm::vec3 world) const {
  const glm::vec4 eye = view * glm::vec4(world, 1);
  if (eye.z <= 0) return std::nullopt;
  const glm::vec4 clip = projection * eye;
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return glm::vec3((ndc * 0.5f + 0.5f) * screen, eye.z);
}

}  // namespace sl
