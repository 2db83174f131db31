/*
 * Makes the probe's operations callable by name, so that scripts can place calls through the
 * current activity. Asking with and without an argument stay separate, because an empty text still
 * counts as an argument.
 */
#include "reply_probe.h"

#include "platform/android/android_activity.h"

namespace sl::android_test {

SL_DEFINE_COMPONENT(ReplyProbe, Behaviour) {
  b.Operation("ReceiveRewardFromAndroid", &ReplyProbe::ReceiveRewardFromAndroid);
  b.Operation("Ask", &ReplyProbe::Ask);
  b.Operation("AskWith", &ReplyProbe::AskWith);
}

void ReplyProbe::Ask(const std::string& method) {
  AndroidActivity::Current().Call(method);
}

void ReplyProbe::AskWith(const std::string& method, const std::string& argument) {
  AndroidActivity::Current().Call(method, argument);
}

}  // namespace sl::android_test
