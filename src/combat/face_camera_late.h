#pragma once
// A billboard: after all movement of the frame it turns its object to present
// the same face to the camera, tilted as the camera is.

#include <glm/vec3.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/render/camera.h"

namespace game {

class FaceCamera_Late : public sl::Behaviour {
  SL_COMPONENT(FaceCamera_Late, sl::Behaviour)
  enum Axis : int { up = 0, down = 1, left = 2, right = 3, forward = 4, back = 5 };

  // The scene's main camera when none is set (taken again once it is gone).
  sl::Ref<sl::Camera> referenceCamera;
  bool reverseFace = false;  // faces away from the camera instead
  Axis axis = up;            // the camera's axis the object keeps as its up

  void Awake() override;
  void LateUpdate() override;

  // The axis's unit vector; (0, 1, 0) for a value outside the enumeration.
  glm::vec3 GetAxis(Axis refAxis);
};

}  // namespace game
