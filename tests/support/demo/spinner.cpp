/*
 * Rotates the object each frame by speed times frame time, keeping a wrapped total.
 */
#include "support/demo/spinner.h"

#include <cmath>

#include "platform/core/engine.h"

namespace sl::demo {

SL_DEFINE_COMPONENT(Spinner, Behaviour) {
  b.Field("degreesPerSecond", &Spinner::degreesPerSecond);
  b.Field("angle", &Spinner::angle);
  b.Operation("SetSpeed", &Spinner::SetSpeed);
}

void Spinner::Update() {
  const float turn = degreesPerSecond * static_cast<float>(Engine::Get().time().deltaTime);
  transform().Rotate(glm::vec3(0, turn, 0));
  angle = std::fmod(angle + turn, 360.0f);
  // fmod keeps the sign: 10 - 30 gives -20, stored as 340.
  if (angle < 0) angle += 360.0f;
}

}  // namespace sl::demo
