#pragma once
// What the inspection steps share in their reports: quoting, numbers as a
// report shows them, and the comparisons a step names by OP.

#include <cmath>
#include <string>

#include <glm/vec3.hpp>

#include "platform/core/value.h"

namespace sl::app {

inline constexpr double kDefaultTolerance = 0.001;

inline std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

// Four decimals are plenty for a report, and keep float noise (and -0) out
// of it: a world position read back as 2.9999998 shows as 3.
inline std::string ShownNumber(double v) {
  return Value(std::round(v * 1e4) / 1e4 + 0.0).ToText();
}

inline std::string ShownVector(glm::dvec3 v) {
  return ShownNumber(v.x) + " " + ShownNumber(v.y) + " " + ShownNumber(v.z);
}

// OP as the grammar has it: <, <=, >, >= or == (within kDefaultTolerance).
inline bool Compares(const std::string& op, double got, double want) {
  if (op == "<") return got < want;
  if (op == "<=") return got <= want;
  if (op == ">") return got > want;
  if (op == ">=") return got >= want;
  return std::fabs(got - want) <= kDefaultTolerance;
}

}  // namespace sl::app
