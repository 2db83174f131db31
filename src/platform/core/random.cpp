#include "platform/core/random.h"

namespace sl {

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Lemire's multiply-shift: no modulo bias, and no library distribution whose
  // sequence could change between standard libraries.
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  unsigned __int128 product = static_cast<unsigned __int128>(engine_()) * span;
  return static_cast<int>(min + static_cast<std::int64_t>(product >> 64));
}

double Random::Range(double min, double max) {
  // 53 random bits over [0, 2^53 - 1] divided by 2^53 - 1 reaches both ends.
  constexpr double kTop = static_cast<double>((1ull << 53) - 1);
  double unit = static_cast<double>(engine_() >> 11) / kTop;
  return min + (max - min) * unit;
}

float Random::Range(float min, float max) {
  return static_cast<float>(Range(static_cast<double>(min), static_cast<double>(max)));
}

}  // namespace sl
