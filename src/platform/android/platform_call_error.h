#pragma once

#include <stdexcept>

namespace sl {

// A call on the Android activity failed: the method or field is missing, or
// the platform side threw. On the phone it carries the platform's exception
// text; off the phone the simulated service raises it when told to fail.
class PlatformCallError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace sl
