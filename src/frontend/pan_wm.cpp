/*
 * Turns the pointer's offset from the screen centre into a tilt each frame. Update applies the
 * smoothed offset to the rotation recorded in Start, not to the current one, so tilts do not add
 * up over time.
 */
#include "frontend/pan_wm.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include "platform/core/engine.h"
#include "platform/core/entity.h"
#include "platform/core/transform.h"
#include "platform/input/input_system.h"

namespace game {

// The rotation is written to scene files and scripts as Euler angles in degrees.
SL_DEFINE_COMPONENT(PanWM, sl::Behaviour) {
  b.Field("degrees", &PanWM::degrees);
  b.Field("range", &PanWM::range);
  b.Field("mTrans", &PanWM::mTrans);
  b.Property(
      "mStart", [](const PanWM& p) { return sl::Transform::EulerFromRotation(p.mStart); },
      [](PanWM& p, glm::vec3 euler) { p.mStart = sl::Transform::RotationFromEuler(euler); });
  b.Field("mRot", &PanWM::mRot);
}

void PanWM::Start() {
  mTrans = &entity();
  mStart = transform().localRotation();
}

void PanWM::Update() {
  // Checked every frame because range is a registered field that can change later; it is a divisor
  // below and must not reach 0.
  if (range < kMinRange) range = kMinRange;
  const sl::InputSystem& input = sl::InputSystem::Get();
  const glm::vec2 pointer = input.pointerPosition();
  const float half_w = static_cast<float>(input.screenWidth()) * 0.5f;
  const float half_h = static_cast<float>(input.screenHeight()) * 0.5f;
  // On a screen 1000 wide with range 0.5, a pointer at x 625 gives 125 / 500 / 0.5 = 0.5, and from
  // 750 on the result stays at 1.
  const glm::vec2 target(std::clamp((pointer.x - half_w) / half_w / range, -1.0f, 1.0f),
                         std::clamp((pointer.y - half_h) / half_h / range, -1.0f, 1.0f));
  // A frame of 0.02 s covers a tenth of the remaining way; without the clamp below, one longer
  // than 0.2 s would overshoot.
  const float t = static_cast<float>(sl::Engine::Get().time().deltaTime) * kSmoothing;
  mRot = glm::mix(mRot, target, std::clamp(t, 0.0f, 1.0f));

  if (!mTrans) return;
  sl::Transform& tr = mTrans->transform();
  tr.SetLocalRotation(mStart * sl::Transform::RotationFromEuler(
                                   glm::vec3(-mRot.y * degrees.y, mRot.x * degrees.x, 0)));
  const glm::vec3 world = tr.eulerAngles();
  tr.SetEulerAngles(glm::vec3(world.x, world.y, 0));
}

}  // namespace game
