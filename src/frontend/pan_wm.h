#pragma once
// Tilts its object a few degrees towards the pointer's place on the screen,
// smoothed over a few frames, and keeps its world roll at 0.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace game {

class PanWM : public sl::Behaviour {
  SL_COMPONENT(PanWM, sl::Behaviour)
  // Largest tilt in degrees: x about the vertical axis, y about the horizontal.
  glm::vec2 degrees{5, 3};
  // Share of the half screen over which the tilt goes from none to the
  // largest; below 0.1 it is raised to 0.1.
  float range = 1;
  sl::Ref<sl::Entity> mTrans;    // the object tilted: its own, taken at first run
  glm::quat mStart{1, 0, 0, 0};  // mTrans's local rotation at first run
  glm::vec2 mRot{0, 0};          // smoothed pointer offset, each entry -1..1

  static constexpr float kMinRange = 0.1f;
  // Share of the way to the target covered per second of game time.
  static constexpr float kSmoothing = 5;

  void Start() override;
  void Update() override;
};

}  // namespace game
