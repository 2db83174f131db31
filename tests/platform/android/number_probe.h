#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace sl::android_test {

// Has an operation of the reply's name that takes no text.
class NumberProbe : public Behaviour {
  SL_COMPONENT(NumberProbe, Behaviour)
  int received = 0;

  void ReceiveRewardFromAndroid(int value) { received = value; }
};

}  // namespace sl::android_test
