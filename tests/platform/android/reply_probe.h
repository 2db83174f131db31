#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace sl::android_test {

// Stands where the advert bridge stands: takes the platform side's replies and
// asks the activity for calls.
class ReplyProbe : public Behaviour {
  SL_COMPONENT(ReplyProbe, Behaviour)
  std::vector<std::string> replies;

  void ReceiveRewardFromAndroid(const std::string& text) { replies.push_back(text); }
  void Ask(const std::string& method);
  void AskWith(const std::string& method, const std::string& argument);
};

}  // namespace sl::android_test
