/*
 * Turns the object on each LateUpdate towards a point one unit away along the camera's forward or
 * back axis. Only the camera's rotation is used, not its position, so billboards in different
 * places all turn the same way.
 */
#include "combat/face_camera_late.h"

#include "platform/core/entity.h"

namespace game {

SL_DEFINE_COMPONENT(FaceCamera_Late, sl::Behaviour) {
  b.Field("referenceCamera", &FaceCamera_Late::referenceCamera);
  b.Field("reverseFace", &FaceCamera_Late::reverseFace);
  b.Field("axis", &FaceCamera_Late::axis);
  b.Operation("GetAxis", &FaceCamera_Late::GetAxis);
}

void FaceCamera_Late::Awake() {
  if (!referenceCamera) referenceCamera = sl::Camera::Main();
}

void FaceCamera_Late::LateUpdate() {
  if (!referenceCamera) {
    // Turning starts on the next frame.
    referenceCamera = sl::Camera::Main();
    return;
  }
  const glm::quat r = referenceCamera->transform().rotation();
  const glm::vec3 position = transform().position();
  // With an unrotated camera and reverseFace off, an object at (2, 0, 5) looks at (2, 0, 4).
  const glm::vec3 target = position + r * GetAxis(reverseFace ? forward : back);
  // The up direction is turned by the camera's rotation as well, so the object follows a camera
  // that rolls.
  transform().LookAt(target, r * GetAxis(axis));
}

glm::vec3 FaceCamera_Late::GetAxis(Axis refAxis) {
  switch (refAxis) {
    case up:
      return {0, 1, 0};
    case down:
      return {0, -1, 0};
    case left:
      return {-1, 0, 0};
    case right:
      return {1, 0, 0};
    case forward:
      return {0, 0, 1};
    case back:
      return {0, 0, -1};
  }
  return {0, 1, 0};
}

}  // namespace game
