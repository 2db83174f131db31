#include "objectives/distance_text.h"

#include <cfenv>
#include <cmath>

namespace game {

std::string MetresText(double distance) {
  // nearbyint follows the current rounding mode, which is to-nearest-even
  // unless someone changed it; say so rather than rely on it.
  const int previous = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double whole = std::nearbyint(distance);
  std::fesetround(previous);
  return std::to_string(static_cast<long long>(whole)) + " m";
}

}  // namespace game
