#pragma once

#include <cstdint>
#include <random>

namespace sl {

// The one engine-wide generator; seeding it makes a whole run repeatable.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed) {
    seed_ = seed;
    engine_.seed(seed);
  }
  std::uint64_t seed() const { return seed_; }

  // An integer in [min, max): the maximum is excluded. Returns min when the
  // range is empty.
  int Range(int min, int max);
  // A real in [min, max]: both ends included.
  float Range(float min, float max);
  double Range(double min, double max);
  // A real in [0, 1].
  float value() { return Range(0.0f, 1.0f); }

 private:
  std::uint64_t seed_ = 1;
  std::mt19937_64 engine_;
};

}  // namespace sl
