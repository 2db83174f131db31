#pragma once
// Rotation comparisons for the menu visual tests: two rotations match when the
// turn from one to the other is under a tolerance, whatever their Euler form.

#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/transform.h"

namespace game::frontend_test {

inline glm::quat Euler(float x, float y, float z) {
  return sl::Transform::RotationFromEuler(glm::vec3(x, y, z));
}

// A turn of `degrees` about `axis` (any length).
inline glm::quat Turn(float degrees, glm::vec3 axis) {
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

inline std::string Describe(glm::quat q) {
  const glm::vec3 e = sl::Transform::EulerFromRotation(q);
  return "euler (" + std::to_string(e.x) + ", " + std::to_string(e.y) + ", " + std::to_string(e.z) +
         ")";
}

inline ::testing::AssertionResult SameRotation(glm::quat got, glm::quat want,
                                               float tolerance_degrees = 0.01f) {
  const float dot = std::fabs(glm::dot(glm::normalize(got), glm::normalize(want)));
  const float apart = glm::degrees(2.0f * std::acos(std::fmin(dot, 1.0f)));
  if (apart <= tolerance_degrees) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << Describe(got) << ", want " << Describe(want)
                                       << ": " << apart << " degrees apart";
}

// The difference of two angles in degrees, folded into -180..180.
inline float AngleApart(float a, float b) {
  float d = std::fmod(a - b, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

}  // namespace game::frontend_test
